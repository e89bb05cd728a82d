-- Three voucher cards: ten waters for a regular, two of them left; twenty
-- drinks of any kind until the summer; and a card of coffees that has
-- expired.
INSERT INTO Bonos (CodigoTarjeta, Nombre, CodigoCliente, NombreCliente, FechaExpedicion, Caduca, FechaCaduca, BonoFamilia, CodArticuloBono, ArticuloBono, MaxBono, Numero, Observaciones)
VALUES ('7001', 'Bono agua', '0', '', '2026-09-01', 0, NULL, 0, '403', 'Agua', 10, 8, 'Cliente habitual de la terraza'),
       ('7002', 'Bono bebidas', '0', '', '2026-10-15', 1, '2027-06-30', 1, '04', 'BEBIDAS', 20, 5, 'Sin Observaciones'),
       ('7003', 'Bono cafés', '0', '', '2025-11-01', 1, '2026-11-30', 0, '404', 'Café', 10, 3, 'Sin Observaciones');
