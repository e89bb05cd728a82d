-- The waiters who may share a document: the choice of several operators
-- offers only those marked in Reparto. None of them has a photo, so each
-- shows as a tall key with the name.
INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto, Comision)
VALUES ('3', 'MARTA', 1, 1, 0),
       ('4', 'PABLO', 1, 1, 0),
       ('5', 'LUCIA', 1, 1, 0),
       ('6', 'JAVIER', 1, 1, 0),
       ('7', 'ELENA', 1, 1, 0),
       ('8', 'DIEGO', 1, 1, 0);
