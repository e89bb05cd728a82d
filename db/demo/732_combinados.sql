-- Articles made of chosen components, in a family of their own: a menu
-- whose main dish and drink are chosen one per unit ("T"), the same with
-- each component at its own price ("V"), and a billiard table sold by time
-- ("A") whose half hour extends the table's paid time. Their components are
-- the restaurant's own dishes and drinks and the half hour of billiards.

INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, TipoCalifica, Padre, VerENBarra, invent)
VALUES ('CMB', 'COMBINADOS', 'Combinados', '', '12648384', '0', 0, '', 0, 0);

INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax)
VALUES ('CB1', 'CMB', 'Combinado del dia', 'Combinado', 'T', 1, 1, '', 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('CB2', 'CMB', 'Plato y bebida', 'Plato y beb', 'V', 1, 2, '', 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('CB3', 'CMB', 'Billar por tiempo', 'Billar', 'A', 1, 3, '', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0),
       ('CB4', 'CMB', 'Billar - 00:30', 'Billar 30', 'N', 0, 4, '', 5, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0);
