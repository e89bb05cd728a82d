-- The print station of the demo: one printer profile for every day and
-- hour and every service place, and the course types the kitchen slips
-- head their lines with. The kitchen printers themselves are rows of the
-- computer's own store (db/local/demo.sql).
INSERT INTO ImpresorasRemotasPerfiles (Codigo, Descripcion, Dias, HoraInicio, HoraFin, Emergencias, Lugares, ticketpda, facturapda)
VALUES (1, 'Defecto', 'LMXJVSD', '00:00', '23:59', 0, '', '', '');

-- The course types, each in a light colour of its own that the black text
-- of their lines and of the course list reads on.
INSERT INTO TiposPlatos (Codigo, Descripcion, Color)
VALUES ('1', 'PRIMEROS', '8454016'),
       ('2', 'SEGUNDOS', '16744576'),
       ('3', 'POSTRES', '16744703');

-- The order numbers the kitchen sends give, counted from 0; the
-- installation keeps this row, the program never creates it.
INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PD', '0');
