-- The pool of guest internet access codes: each wide customer ticket
-- takes the first row in Id order and deletes it, so no code is given
-- twice.
CREATE TABLE pincode (
  Id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Codigo nvarchar(50)
);
