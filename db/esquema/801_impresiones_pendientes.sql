-- The print station's own record of the documents a collection recorded
-- whose paper is still owed: written in the sale's transaction, deleted
-- once the printer took the document, and printed again by the station
-- that recorded it (Puesto: its computer and program folder) when its
-- printer takes jobs again. Provisional 1: the paper printed was a declared
-- document's without its fiscal identifier; the one with it is owed.
CREATE TABLE ImpresionesPendientes (
  Documento nvarchar(20) NOT NULL,
  Puesto nvarchar(400) NOT NULL,
  Fecha nvarchar(20),
  Provisional int
);
