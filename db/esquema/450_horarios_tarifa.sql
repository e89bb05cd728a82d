-- The tariff timetable: up to ten schedules, each giving for every weekday
-- and half hour the tariff that applies. Start-up reads the rows in id
-- order, 48 slots of schedule 1 day 1 first, then day 2, and so on, 3,360
-- rows in all; Codigo and Dia are only copied, the place comes from the
-- order.
CREATE TABLE TablaHorarios (
  id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  Codigo smallint,
  Dia smallint,
  HoraIni datetime,
  HoraFin datetime,
  Tarifa smallint
);
