-- The discount of a parked customer order, which it takes back when it is
-- brought back or collected; Null for an order parked before it was kept.
ALTER TABLE AparcadosPedidos ADD Descuento float;
