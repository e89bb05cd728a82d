-- The tables' header as the sales screen reads it: the demo places get
-- their night, weekend and holiday tariffs, and a private room whose keys
-- print an invoice (F1), a delivery note (F8) and a ticket (F12), with a
-- series of its own. Its table 21 is open and its bill printed: four
-- diners of a customer with a discount, since a quarter to ten.
UPDATE LugaresServicios SET TarifaNocturna = '1', TarifaFinSemana = '1', TarifaFestivo = '1';
INSERT INTO LugaresServicios (Codigo, Nombre, Caja, F1, F8, F12, IvaIncluido, PedirComensales, PedirOperador, Serie, Tarifa, TarifaNocturna, TarifaFinSemana, TarifaFestivo)
VALUES ('004', 'RESERVADO', '1', 'F', 'A', 'T', 1, 1, 1, 'R', '2', '3', '4', '5');
INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, Comensales, Fecha, hora, Impreso, MesaAbierta, Norden, Operador, Cliente, Descuento, Visible, Prepago, Reservada, Modificado, DesactivaIva, NPedido, Avisado, horaFin)
VALUES (21, 21, 'Reservado 1', '004', 4, '2026-12-15', '09:45:00', 1, 1, 'TR0000000000042', '2', '7', 10, 1, 0, 0, 0, 0, '3', 0, 'SinHora');
