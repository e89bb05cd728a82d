-- The per-computer parameter store ParametrosLocales.mdb, in the Jet
-- dialect: the local parameters by code, the kitchen printers of this
-- computer and the ticket header lines.
CREATE TABLE ParametrosLocales (Codigo TEXT(50), Descripcion TEXT(100), Valor TEXT(100));
-- The kitchen printers in the layout the program keeps them in: one row per
-- printer, place and profile (Grupo), so the table has no key.
CREATE TABLE ImpresorasCocina (Id autoincrement, Codigo TEXT(100), Impresora TEXT(100), impresiondirecta BIT, Puertovirtual TEXT(5), OrdenadorRemoto TEXT(100), Espaciocab INTEGER, EspacioPie INTEGER, Emergencias BIT, Grupo INTEGER);
CREATE TABLE DefTi (cod INTEGER, Linea TEXT(100), Mostrar BIT, Negrita BIT, Expandido BIT);
