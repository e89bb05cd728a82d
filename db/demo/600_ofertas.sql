-- The demo restaurant's promotions (read only when USAR_OFERTAS is "S"):
-- three beers for the price of two all day, the second coffee at half price
-- in the mornings, and 10% off desserts on weekend evenings.
INSERT INTO Ofertas (Norden, Descripcion, Familia, Articulo, Tipo, DtoFamilia, HoraInicio,
                     HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes)
VALUES (1, '3X2', '04', '401', '3X2', 0, 'NO', '', 'LMXJVSD', 0, 'NO', 0, 0),
       (2, '2º -50%', '04', '404', '2U', 0, '08:00', '12:00', 'LMXJV', 50, 'NO', 0, 0),
       (3, 'DTO 10%', '03', '', 'DTO GLOBAL', 1, '20:00', '23:59', 'VSD', 10, 'NO', 0, 0);
