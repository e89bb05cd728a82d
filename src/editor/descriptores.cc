/*
 * Edits the modifier codes of one table line. Iniciales takes the line number from the shared
 * ValorIntroducido, loads the five stored codes into guardados_ and notes in hay_linea_ whether
 * that worked. Titulo and Elegidos both depend on that flag. Elegidos compares the chosen codes
 * with guardados_ and writes to the store only when they differ.
 */
#include "editor/descriptores.h"

#include <exception>
#include <string>

#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/programa.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "editor/cambio_linea.h"
#include "editor/estado_editor.h"
#include "keyboard/clic_linea.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/variant.h"

namespace {

constexpr char kRegistroDescriptores[] = "FrmDescriptores ";

}  // namespace

FrmDescriptores::FrmDescriptores(Programa& p) : FrmCalificadores(p, kDescriptores), p_(p) {
  SetCaption("Descriptores");
}

// Tells the truth only once Iniciales has run, since that sets both nlinea_ and hay_linea_.
std::string FrmDescriptores::Titulo() {
  const DatosModificarLinea& editor = p_.Parte<DatosModificarLinea>();
  if (!hay_linea_) return "No se encuentra la línea " + nlinea_ + " de la mesa " + editor.Mesa;
  return "Descriptores de " + editor.Producto;
}

FrmCalificadores::Codigos FrmDescriptores::Iniciales() {
  EstadoNucleo& n = p_.Nucleo();
  nlinea_ = n.ValorIntroducido;
  n.ValorIntroducido.clear();
  hay_linea_ = false;
  // Until the line is read, the codes stay those its caller handed over.
  const auto& elegidos = p_.Parte<SesionVenta>().CalificadoresElegidos();
  // CalificadoresElegidos is numbered from 1 and Codigos from 0, hence the shift.
  for (size_t i = 0; i < guardados_.size(); ++i) guardados_[i] = elegidos[i + 1];
  ConRegistro(p_, kRegistroDescriptores, [this] {
    if (nlinea_.empty()) return;
    platform::Recordset rs = LeerLineaMesa(p_, p_.Parte<DatosModificarLinea>().Mesa, nlinea_);
    if (rs.State() != 1 || rs.Eof()) return;
    // Filled apart from guardados_, so an error halfway through the columns leaves the caller's
    // codes whole and hay_linea_ false.
    Codigos leidos{};
    for (size_t i = 0; i < leidos.size(); ++i) {
      const platform::Variant& v = rs["Calificador" + std::to_string(i + 1)];
      leidos[i] = v.IsNull() ? int16_t{0} : platform::CInt(v.AsDouble());
    }
    guardados_ = leidos;
    hay_linea_ = true;
  });
  return guardados_;
}

bool FrmDescriptores::Elegidos(const Codigos& codigos) {
  if (!hay_linea_) return false;
  // Unchanged codes are accepted without a write, and ModificadoAlgo stays as it was.
  if (codigos == guardados_) return true;
  CambiosLineaMesa cambios;
  for (size_t i = 0; i < codigos.size(); ++i) cambios.Calificador[i] = std::to_string(codigos[i]);
  try {
    const std::string& mesa = p_.Parte<DatosModificarLinea>().Mesa;
    ExigeLineaTocada(ModificarLineaMesa(p_, mesa, cambios, nlinea_), mesa, nlinea_);
  } catch (const std::exception& e) {
    EscribeLog(p_, kRegistroDescriptores + DescripcionError(e));
    LblTitulo.SetCaption("No se han podido guardar los descriptores: " +
                         (NumeroError(e) == platform::kNoCurrentRecord
                              ? std::string(kLineaBorradaPorOtro)
                              : MotivoLlano(e)));
    return false;
  }
  // Reached only after a write that touched the line, so a failed one never raises the flag.
  p_.Parte<EstadoEditorLinea>().ModificadoAlgo = true;
  return true;
}
