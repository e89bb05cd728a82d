#ifndef ZOV_DIALOGOS_LISTADO_MESA_H_
#define ZOV_DIALOGOS_LISTADO_MESA_H_

#include <string>

class Programa;

// The members of the document list of a table's operator, which the line
// editor's "Ver Documento" sets and then closes the editor,
// p.Parte<DatosListadoMesa>(). No road of this program shows the list nor
// reads these members: they only keep what the editor handed over.
struct DatosListadoMesa {
  explicit DatosListadoMesa(Programa&) {}

  // The list was asked for from a table.
  bool listadomesa = false;
  // The operator whose documents it lists: the editor's
  // AuxCamareroAperturaMesa.
  std::string MiCamareroActual;
};

#endif  // ZOV_DIALOGOS_LISTADO_MESA_H_
