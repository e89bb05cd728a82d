-- What the kiosk and the online menu keep on a table: the operator holding
-- it, the online-menu notice flags ("00000000" on a free table) and when it
-- was noticed.
ALTER TABLE DefMesas ADD OperadorBloqueo nvarchar(10);
ALTER TABLE DefMesas ADD AvisoCartaOnline nvarchar(8) DEFAULT '00000000';
ALTER TABLE DefMesas ADD AvisoFechaHora datetime;
