#include "editor/instalacion.h"

#include <memory>

#include "core/dialogos.h"
#include "core/programa.h"
#include "editor/bonos.h"
#include "editor/bonos_formulario.h"
#include "editor/bonos_lista.h"
#include "editor/descriptores.h"
#include "editor/estado_editor.h"
#include "editor/frm_modificar_linea.h"

void InstalaEditor(Programa& p) {
  // The editor's own variables, which its operations share.
  p.Registra<EstadoEditorLinea>();

  // The voucher window with its public variables, and the list of cards
  // its "Consulta" opens.
  p.Registra<DatosBuscaCodigoBono>();
  AnfitrionDialogos& anfitrion = p.Parte<AnfitrionDialogos>();
  anfitrion.Registra(kBuscaCodigoBono,
                     [](Programa& q) { return std::make_unique<FrmBuscaCodigoBono>(q); });
  anfitrion.Registra(kListaBonos, [](Programa& q) { return std::make_unique<FrmListaBonos>(q); });
  // The forms the editor opens that change its state: the descriptors.
  p.Parte<AnfitrionDialogos>().Registra(
      kDescriptores, [](Programa& q) { return std::make_unique<FrmDescriptores>(q); });
  // The line editor the sales screen opens by name.
  p.Parte<AnfitrionDialogos>().Registra(
      kEditorLinea, [](Programa& q) { return std::make_unique<FrmModificarLinea>(q); });
}
