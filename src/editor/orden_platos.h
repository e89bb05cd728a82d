#ifndef ZOV_EDITOR_ORDEN_PLATOS_H_
#define ZOV_EDITOR_ORDEN_PLATOS_H_

class Programa;

// The course dialog the course change shows (dialogos/platos.h).
inline constexpr char kCambioPlatos[] = "FRmCambioPlatos";
inline constexpr char kOrdenPlatosFallido[] = "No se ha podido cambiar el orden de platos";

// Button 5: moves the edited line (Mesa, CodigoInterno, Producto of
// DatosModificarLinea) to another course group. The course dialog gets the
// product text in TextoMensaje and the line's group (GrupoActual) in
// ParametroDialogo, its ModificadoAlgo cleared first; a row chosen there
// ("Anular Grupo" is group "0") is written as the line's Grupo, one
// statement in one transaction, and sets the editor's ModificadoAlgo, on
// which the dispatcher tells the kitchen. A dialog closed without a choice
// writes nothing. A failing write is rolled back, logged and listed, and
// both ModificadoAlgo flags are off. GrupoActual, DescripcionGrupoActual and
// ColorGrupoActual are as they were afterwards, whatever happened. Does not
// close the editor.
void CambiarOrdenPlatos(Programa& p);

#endif  // ZOV_EDITOR_ORDEN_PLATOS_H_
