-- The set menus: for each menu article (type "M") the dishes it offers,
-- each under its course (Orden, a TiposPlatos code). The menu-courses
-- dialog offers them course by course; the article entry asks only whether
-- a menu has any.
CREATE TABLE LineasMenus (
  id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  CodigoMenu nvarchar(20) NOT NULL,
  CodigoArticulo nvarchar(20) NOT NULL,
  Orden nvarchar(10)
);
CREATE INDEX codigomenu ON LineasMenus (CodigoMenu);
