-- The demo's other terminals, whose print orders and sales name their
-- till: the hand-held's, the second till's and the kiosk's. Each row goes
-- in only when the installation lacks it.
INSERT INTO Cajas (ncaja, DescripcionCaja)
SELECT 2, 'Caja 2' WHERE NOT EXISTS (SELECT ncaja FROM Cajas WHERE ncaja = 2);
INSERT INTO Cajas (ncaja, DescripcionCaja)
SELECT 3, 'Caja 3' WHERE NOT EXISTS (SELECT ncaja FROM Cajas WHERE ncaja = 3);
INSERT INTO Cajas (ncaja, DescripcionCaja)
SELECT 4, 'Caja 4' WHERE NOT EXISTS (SELECT ncaja FROM Cajas WHERE ncaja = 4);
