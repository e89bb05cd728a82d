#ifndef ZOV_EDITOR_ORDEN_PLATOS_H_
#define ZOV_EDITOR_ORDEN_PLATOS_H_

class Programa;

// The course dialog the course change shows (dialogos/platos.h).
inline constexpr char kCambioPlatos[] = "FRmCambioPlatos";

// Button 5: moves the edited line (Mesa, CodigoInterno, Producto of
// DatosModificarLinea) to another course group. The course dialog gets the
// product text in TextoMensaje and the line's group (GrupoActual) in
// ParametroDialogo, its ModificadoAlgo cleared first; a row chosen there
// ("Anular Grupo" is group "0") is written as the line's Grupo, one
// statement in one transaction, and sets the editor's ModificadoAlgo, on
// which the dispatcher tells the kitchen. A dialog closed without a choice
// writes nothing. Does not close the editor, but a failing write, or one
// that finds the line no longer in the store, leaves the line as it was, both ModificadoAlgo flags
// off, is reported (FalloOperacionEditor) and closes it; a dialog that cannot be shown is logged as
// "CambiarOrdenPlatos " and its description. GrupoActual, DescripcionGrupoActual and
// ColorGrupoActual are as they were afterwards, whatever happened.
void CambiarOrdenPlatos(Programa& p);

#endif  // ZOV_EDITOR_ORDEN_PLATOS_H_
