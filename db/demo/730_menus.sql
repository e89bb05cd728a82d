-- The menu of the day: a first course, a second and a dessert from the
-- restaurant's dishes, at 12 euros; the courses are those of the station's
-- course types (1 first courses, 2 second courses, 3 desserts).
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax)
VALUES ('901', '02', 'Menú del día', 'Menú día', 'M', 1, 9, 'COCINA', 12, 10, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0);

INSERT INTO LineasMenus (CodigoMenu, CodigoArticulo, Orden)
VALUES ('901', '101', '1'),
       ('901', '102', '1'),
       ('901', '201', '2'),
       ('901', '203', '2'),
       ('901', '301', '3'),
       ('901', '302', '3');
