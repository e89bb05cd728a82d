#ifndef ZOV_TABLES_PARAMETROS_TERMINAL_H_
#define ZOV_TABLES_PARAMETROS_TERMINAL_H_

class Programa;

// Re-reads a few of this computer's parameters from the per-computer store
// (Connection2 on CadenaConexionLocal, stored command ParametrosL) and
// points Connection1 at the Access database they name. NombreBase starts
// as "Base2002.mdb"; MESA_DEFECTO, CAMARERO and OPERADOR (the later row
// wins), CAJA_DEFECTO, RUTA_SERVIDOR, NOMBRE_BASE, PUERTOCAJON (trimmed,
// "" for Null), PUERTOTICKET ("" for Null), IMPRESORAFACTURA and
// IMPRESORAALBARANES replace their settings; other codes are skipped. The
// database file is RutaServidor followed by NombreBase, or the program
// folder, "\" and NombreBase for "LOCAL". A connection cannot take a new
// string while open: one that is open is closed, given its string and
// opened again (the store's is opened in any case, to be read). Nothing is trapped: an error (a
// Null value of another code, a store or database that does not open) reaches the caller and the
// steps after it do not run.
// Only tests call it: the start-up reads the whole parameter set itself
// (LeerParametrosLocales).
void RecargarParametrosLocales(Programa& p);

#endif  // ZOV_TABLES_PARAMETROS_TERMINAL_H_
