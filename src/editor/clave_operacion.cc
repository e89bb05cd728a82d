#include "editor/clave_operacion.h"

#include "core/estado_nucleo.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "data/usuarios.h"

bool ClaveOperacionConcedida(Programa& p, std::string_view clave, const std::string& prompt) {
  if (DameClaveAcceso(p, clave).empty()) return true;
  EstadoNucleo& n = p.Nucleo();
  PideClave(p, prompt, ComprobacionAcceso(p, std::string(clave)));
  // The code must not outlive its check: a later prompt could read it.
  const std::string codigo = n.ValorIntroducido;
  n.ValorIntroducido.clear();
  if (n.Cancelado) return false;
  return VerificaClaveAcceso(p, clave, codigo);
}
