-- A quotation for a group dinner, ready to be brought into a table from
-- the options menu: a starter with a discount and the main course.
INSERT INTO Presupuesto (npre, Fecha, dnicliente, Importe, Iva)
VALUES ('1001', '2026-12-10', '0', 84.7, 7.7);
INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Cantidad, DescuentoLinea, Punitario, Precio, Ivaproducto)
VALUES ('1001', 1, '102', 'Croquetas', 4, 10, 7, 25.2, 10),
       ('1001', 2, '201', 'Paella', 4, 0, 14, 56, 10);
