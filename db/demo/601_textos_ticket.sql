-- The ticket texts of the demo's places: a header line of the terrace, a
-- footer line of the bar, and a text for customers.
INSERT INTO DeftiGlobal (CodigoLugar, Linea, Negrita, Expandido, cabecera)
VALUES ('002', 'TERRAZA ABIERTA DE 12 A 24 H', 1, 0, 1),
       ('003', 'Pregunte por nuestras tapas del día', 0, 0, 0),
       ('cliente', 'Gracias por su visita, socio', 0, 0, 0);
