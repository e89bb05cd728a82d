-- Quotations given to customers, which the options menu brings into a
-- table: the header (its VAT amount and customer) and its lines.
CREATE TABLE Presupuesto (
  npre nvarchar(20) NOT NULL,
  Fecha datetime,
  dnicliente nvarchar(20),
  Importe float,
  Iva float
);
CREATE INDEX npre ON Presupuesto (npre);

CREATE TABLE LineasPresupuesto (
  npre nvarchar(20) NOT NULL,
  linea int,
  Codigo nvarchar(20),
  Producto nvarchar(100),
  Cantidad float,
  DescuentoLinea float,
  Punitario float,
  Precio float,
  Ivaproducto float
);
CREATE INDEX npreLinea ON LineasPresupuesto (npre, linea);

-- Issued tickets of the open day taken back into a table: the recorded
-- sale stays as it is, and this row says who took it back, when and where.
CREATE TABLE DocumentosRecuperados (
  Documento nvarchar(20) NOT NULL,
  Caja nvarchar(3),
  Mesa nvarchar(20),
  Operador nvarchar(10),
  Fecha datetime,
  Hora time(0)
);
CREATE INDEX DocumentoRecuperado ON DocumentosRecuperados (Documento);
