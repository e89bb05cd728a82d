/*
 * Searches a "#"-separated list for one whole code, comparing the pieces untrimmed.
 */
#include "kitchen/lugares_cocina.h"

#include <string_view>

#include "platform/regional.h"

bool LugarEnLista(const std::string& lista, const std::string& lugar, bool sin_mayusculas) {
  if (lugar.empty()) return false;
  const std::string buscado = sin_mayusculas ? platform::UCase(lugar) : lugar;
  const std::string texto = sin_mayusculas ? platform::UCase(lista) : lista;
  size_t inicio = 0;
  while (inicio <= texto.size()) {
    size_t fin = texto.find('#', inicio);
    // The last code ends with the text: for "1#3" inicio runs 0, 2, 4 and stops past size 3.
    if (fin == std::string::npos) fin = texto.size();
    if (std::string_view(texto).substr(inicio, fin - inicio) == buscado) return true;
    inicio = fin + 1;
  }
  return false;
}
