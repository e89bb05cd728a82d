#ifndef ZOV_DOCUMENTOS_CODIGO_INTERNET_H_
#define ZOV_DOCUMENTOS_CODIGO_INTERNET_H_

#include <string>

class Programa;

// The next guest internet access code of the pool table pincode of the
// main database, taken once: the first row in Id order is deleted by its
// Id and given as "Usuario:" and the first five characters of its Codigo,
// then " Contraseña:" and the rest. An empty pool is topped up first
// (PuertoComunicaciones::RellenaCodigosInternet); "" when it stays empty. A row another
// till took between the reading and the deletion is passed over for the
// next one, so no code is given twice. Database errors reach the caller.
std::string DameCodigoInternet(Programa& p);

#endif  // ZOV_DOCUMENTOS_CODIGO_INTERNET_H_
