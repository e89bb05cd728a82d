-- The ticket texts of the whole installation, read at start-up beside the
-- computer's own header and footer lines (DefTi of its local store): header
-- (cabecera 1) and footer (cabecera 0) lines of the service places, whose
-- CodigoLugar may name several places; texts for customers (CodigoLugar
-- beginning "cliente"), pre-bill texts ("PRETICKET...") and the customer
-- display's advertising ("VISOR...").
CREATE TABLE DeftiGlobal (
  CodigoLugar nvarchar(50),
  Linea nvarchar(100),
  Negrita bit,
  Expandido bit,
  cabecera bit
);
