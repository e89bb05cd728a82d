-- A small restaurant for the demo installation: three service places,
-- twenty tables, two waiters, the user groups with one administrator,
-- four families and a dozen articles prepared in the kitchen or at the bar.
INSERT INTO LugaresServicios (Codigo, Nombre, Caja, IvaIncluido, PedirComensales, PedirOperador, Serie, Tarifa)
VALUES ('001', 'SALON', '1', 1, 1, 1, '', '1'),
       ('002', 'TERRAZA', '1', 1, 1, 1, '', '1'),
       ('003', 'BARRA', '1', 1, 0, 1, '', '1');

INSERT INTO DefMesas (nMesa, Codigo, Descripcion, Lugar, Comensales, Impreso, MesaAbierta, Norden, Operador, Visible, Prepago, Reservada, Modificado)
VALUES (1, 1, 'Mesa 1', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (2, 2, 'Mesa 2', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (3, 3, 'Mesa 3', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (4, 4, 'Mesa 4', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (5, 5, 'Mesa 5', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (6, 6, 'Mesa 6', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (7, 7, 'Mesa 7', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (8, 8, 'Mesa 8', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (9, 9, 'Mesa 9', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (10, 10, 'Mesa 10', '001', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (11, 11, 'Mesa 11', '002', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (12, 12, 'Mesa 12', '002', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (13, 13, 'Mesa 13', '002', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (14, 14, 'Mesa 14', '002', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (15, 15, 'Mesa 15', '002', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (16, 16, 'Barra 1', '003', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (17, 17, 'Barra 2', '003', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (18, 18, 'Barra 3', '003', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (19, 19, 'Barra 4', '003', 0, 0, 0, '0', '0', 1, 0, 0, 0),
       (20, 20, 'Barra 5', '003', 0, 0, 0, '0', '0', 1, 0, 0, 0);

INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto, Comision)
VALUES ('1', 'ANA', 1, 0, 0),
       ('2', 'LUIS', 1, 0, 0);

INSERT INTO Grupos (Descripcion)
VALUES ('ADMINISTRADORES'), ('AVANZADOS'), ('OPERADORES'), ('FRANQUICIADOS');
INSERT INTO Usuarios (Descripcion, Grupo)
VALUES ('1111', 'ADMINISTRADORES'),
       ('2222', 'AVANZADOS'),
       ('3333', 'OPERADORES');

INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil, Dibujo, Color, ColorTexto, TipoCalifica, Padre, VerENBarra, invent)
VALUES ('01', 'ENTRANTES', 'Entrantes', '', '8454143', '0', 0, '', 1, 0),
       ('02', 'PRINCIPALES', 'Principales', '', '8454016', '0', 0, '', 1, 0),
       ('03', 'POSTRES', 'Postres', '', '16777088', '0', 0, '', 1, 0),
       ('04', 'BEBIDAS', 'Bebidas', '', '16744576', '0', 0, '', 1, 0);
INSERT INTO FamiliaCaja (ncaja, Codigo, norden)
VALUES (1, '01', 1), (1, '02', 2), (1, '03', 3), (1, '04', 4);

INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, Vendible, orden, LugarPreparacion, PVP1, IVAarticulo, Stock, PararCantidad, Puntos, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IvaCompra, costo, EsCompra, CodigoBarras, StockMax)
VALUES ('101', '01', 'Ensalada', 'Ensalada', 'N', 1, 1, 'COCINA', 8.5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('102', '01', 'Croquetas', 'Croquetas', 'N', 1, 2, 'COCINA', 7, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('103', '01', 'Jamón ibérico', 'Jamón', 'N', 1, 3, 'COCINA', 18, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('201', '02', 'Paella', 'Paella', 'N', 1, 1, 'COCINA', 14, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('202', '02', 'Entrecot', 'Entrecot', 'N', 1, 2, 'COCINA', 19.5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('203', '02', 'Merluza a la plancha', 'Merluza', 'N', 1, 3, 'COCINA', 16, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('301', '03', 'Tarta de queso', 'Tarta queso', 'N', 1, 1, 'COCINA', 5.5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('302', '03', 'Flan', 'Flan', 'N', 1, 2, 'COCINA', 4, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('401', '04', 'Caña', 'Caña', 'N', 1, 1, 'BARRA', 2.2, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('402', '04', 'Vino tinto', 'Vino tinto', 'N', 1, 2, 'BARRA', 3, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('403', '04', 'Agua', 'Agua', 'N', 1, 3, 'BARRA', 1.8, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0),
       ('404', '04', 'Café', 'Café', 'N', 1, 4, 'BARRA', 1.5, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, '', 0);

-- The payment forms by the codes the collection records: CON cash, TAR
-- card. Tickets and invoices print the form's description.
INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden)
VALUES ('CON', 'EFECTIVO', 'T', 1),
       ('TAR', 'TARJETA', 'T', 2);

INSERT INTO TiposIva (CodigoIva, Descripcion, CodigoRecargo)
VALUES (10, 'IVA 10%', 1.4),
       (21, 'IVA 21%', 5.2);
