-- The service places (zones) of the restaurant.
CREATE TABLE LugaresServicios (
  Codigo nvarchar(4) NOT NULL PRIMARY KEY,
  Nombre nvarchar(50),
  Caja nvarchar(3),
  ColorFondo nvarchar(20),
  F1 nvarchar(1),
  F8 nvarchar(1),
  F12 nvarchar(1),
  FotoFondo nvarchar(255),
  IvaIncluido bit,
  PedirComensales bit,
  PedirOperador bit,
  Responsable nvarchar(50),
  Serie nvarchar(5),
  Tarifa nvarchar(2),
  TarifaFestivo nvarchar(2),
  TarifaFinSemana nvarchar(2),
  TarifaNocturna nvarchar(2)
);
-- The restaurant tables: one header row per table code.
CREATE TABLE DefMesas (
  nMesa int NOT NULL PRIMARY KEY,
  Codigo int,
  Descripcion nvarchar(50),
  Lugar nvarchar(4),
  Comensales int,
  Fecha datetime,
  hora time(0),
  Foto nvarchar(255),
  Impreso bit,
  MesaAbierta bit,
  Norden nvarchar(15),
  Operador nvarchar(10),
  Cliente nvarchar(20),
  PosX int,
  PosY int,
  Ancho int,
  Largo int,
  Visible bit,
  Prepago bit,
  Reservada bit,
  Avisado bit,
  horaFin nvarchar(10),
  DesactivaIva bit,
  Modificado bit,
  NPedido nvarchar(15)
);
CREATE INDEX lugar ON DefMesas (Lugar);
