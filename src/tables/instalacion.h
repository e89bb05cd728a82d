#ifndef ZOV_TABLES_INSTALACION_H_
#define ZOV_TABLES_INSTALACION_H_

class Programa;

// Registers the parts of the tables and the session (making a table
// current, loading and closing it, its total) and fills the slots of
// earlier folders they implement. The composition root runs it after the
// main window's folder.
void InstalaMesas(Programa& p);

#endif  // ZOV_TABLES_INSTALACION_H_
