-- The demo till's cash session: till 1 open, and the key that reopens a
-- session closed from outside (2580). Each row goes in only when the
-- installation lacks it.
INSERT INTO Cajas (ncaja, DescripcionCaja)
SELECT 1, 'Caja 1' WHERE NOT EXISTS (SELECT ncaja FROM Cajas WHERE ncaja = 1);
INSERT INTO Claves (Codigo, Valor, Descripcion)
SELECT 'SESION', '2580', 'Apertura de la sesion de caja'
WHERE NOT EXISTS (SELECT Codigo FROM Claves WHERE Codigo = 'SESION');
INSERT INTO EstadoSesion (Ncaja, Estado, FechaCierre, FechaInicio, UltimaApertura)
SELECT 1, 1, '2003-01-01', '15/12/2026 08:00:00', '0000'
WHERE NOT EXISTS (SELECT Ncaja FROM EstadoSesion WHERE Ncaja = 1);
