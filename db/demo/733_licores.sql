-- The bar's mixed drinks: two liquors served with a mixer chosen for them,
-- the mixers, which a drink serves without asking their price, and a
-- bottle of the VIP offer, on the top-level family key "Copas". A gin and
-- tonic's recipe brings two tonics as its optional line.
INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, TipoCalifica, Padre, VerENBarra, invent)
VALUES ('LC', 'COPAS', 'Copas', '', '12648384', '0', 0, 'XX', 1, 1);
INSERT INTO FamiliaCaja (ncaja, Codigo, norden)
VALUES (1, 'LC', 8);

INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax, tipolicor)
VALUES ('801', 'LC', 'Ginebra', 'Ginebra', 'L', 1, 1, 'BARRA', 7, 21, 0, 0, 2, 7.5, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, ''),
       ('802', 'LC', 'Ron', 'Ron', 'L', 1, 2, 'BARRA', 6.5, 21, 0, 0, 2, 7, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, ''),
       ('811', 'LC', 'Tónica', 'Tónica', 'R', 1, 3, 'BARRA', 2, 21, 0, 0, 0, 2.2, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, 'R'),
       ('812', 'LC', 'Refresco de cola', 'Cola', 'R', 1, 4, 'BARRA', 2, 21, 0, 0, 0, 2.2, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, 'R'),
       ('821', 'LC', 'Botella de ginebra', 'Botella', 'N', 1, 5, 'BARRA', 90, 21, 0, 0, 10, 95, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, '');

INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional)
VALUES ('801', '811', 2, -1),
       ('802', '812', 2, -1),
       ('821', '811', 4, -1);

-- The categories of the combined-article screen (type "X", sold on no
-- key): with "0006" and a fourth one the start-up keeps the free entry
-- into which the sales screen writes the liquor touched, which the
-- combination dialog then offers beside the mixers.
INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax, tipolicor)
VALUES ('0001', '', 'Refrescos', 'Refrescos', 'X', 0, 1, 'BARRA', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, ''),
       ('0003', '', 'Tónicas', 'Tónicas', 'X', 0, 2, 'BARRA', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, ''),
       ('0006', '', 'Zumos', 'Zumos', 'X', 0, 3, 'BARRA', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, ''),
       ('0009', '', 'Licores', 'Licores', 'X', 0, 4, 'BARRA', 0, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 21, 0, 0, '', 0, '');
