-- The print station's own progress of the kitchen notices that go to more
-- than one printer: which printers (by place and installed printer) have
-- printed which pending notice, in which state of its Estado. A notice's
-- rows go when the notice is marked printed, in the same transaction.
CREATE TABLE AvisoCocinaImpresoras (
  Id int NOT NULL,
  Estado nvarchar(100) NOT NULL,
  Lugar nvarchar(250) NOT NULL,
  Impresora nvarchar(250) NOT NULL
);
CREATE INDEX AvisoCocinaImpresoras_id ON AvisoCocinaImpresoras (Id);
