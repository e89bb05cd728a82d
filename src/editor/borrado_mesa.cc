/*
 * Empties the editor's table of its unbilled lines in one transaction and then tells the kitchen
 * and the cameras. A count of printed lines decides whether the operator is asked first and which
 * read supplies the lines to remove. Both the lines to remove and those the kitchen has are read
 * before the first delete, because the notices need them once the rows are gone. Session data and
 * notices wait for the commit, so a rollback leaves them in step with the store.
 */
#include "editor/borrado_mesa.h"

#include <exception>
#include <string>
#include <vector>

#include "core/errores.h"
#include "core/preguntas.h"
#include "core/programa.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lineas_mesa_sql.h"
#include "data/lugar_pedidos.h"
#include "data/sesion_venta.h"
#include "editor/cambio_linea.h"
#include "editor/consultas_linea.h"
#include "editor/estado_editor.h"
#include "editor/operacion_editor.h"
#include "keyboard/clic_linea.h"
#include "kitchen/avisos_cambio.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/regional_format.h"
#include "platform/screen.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/claves_documento.h"
#include "startup/servicios_apagado.h"
#include "tables/comandos_mesa.h"

namespace {

using platform::Variant;

constexpr char kRegistroBorrarTodo[] = "BorrarTodoMesa ";
constexpr char kSoloNoImpresos[] = "Solo se borraran los articulos que no han sido impresos.";
constexpr int16_t kEventoLineaQuitada = 6;

bool TodoEsRecarga(const LineaPedido& l) { return l.TipoArticulo == "E"; }

bool TodoEsLineaDocumento(const LineaPedido& l) {
  return l.Codigo == "0097" && l.TipoArticulo == "K";
}

// The lines the deletion takes, as stored, in line order.
std::vector<LineaPedido> TodoLineasQueSeBorran(Programa& p, const std::string& mesa,
                                               bool hay_impresas) {
  platform::Recordset rs =
      hay_impresas ? LeerLineasMesaImpresas(p, mesa, false) : LeerLineasMesa(p, mesa);
  std::vector<LineaPedido> lineas;
  for (; !rs.Eof(); rs.MoveNext()) {
    LineaPedido l = LineaGuardadaEditor(rs);
    // Top-ups stay only when nothing is printed. With printed lines they are taken too, which is
    // why BorrarTodoMesa tests for them again before logging.
    if (!hay_impresas && TodoEsRecarga(l)) continue;
    lineas.push_back(l);
  }
  return lineas;
}

// The header of a table left without lines: no customer, no discount and
// no VAT exemption.
void TodoVaciaCabecera(Programa& p, const std::string& mesa) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kCambiaClienteMesa, {Variant("0"), NumeroParametro(p, "0"), Variant(mesa)});
  de.Ejecuta(kQuitaIvaMesa, {ValorColumna(p, "0", TipoColumna::kBit), Variant(mesa)});
}

}  // namespace

void BorrarTodoMesa(Programa& p) {
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  try {
    const bool hay_impresas = ContarLineasImpresas(p, d.Mesa, true)["suma"].AsDouble() > 0;
    if (hay_impresas) {
      // The normal pointer is shown while the question waits for an answer; the hourglass returns
      // only if the deletion goes on.
      p.Pantalla().SetMousePointer(platform::kPointerDefault);
      if (!PreguntaSiNo(p, kSoloNoImpresos)) {
        CerrarEditorLinea(p);
        return;
      }
      p.Pantalla().SetMousePointer(platform::kPointerHourglass);
    }

    // The lines the kitchen has among those that go, read with them.
    platform::Recordset en_cocina;
    bool vacia = false;
    EnTransaccionEditor(p, [&] {
      const std::vector<LineaPedido> lineas = TodoLineasQueSeBorran(p, d.Mesa, hay_impresas);
      // Must come before the loop: once the lines are deleted this read could no longer find them.
      en_cocina = LeerLineasCocinaImpreso(p, d.Mesa, true, false);
      for (const LineaPedido& l : lineas) {
        if (!TodoEsRecarga(l)) {
          GrabaAnulacionLinea(p, platform::CStr(l.Cantidad), l.Descripcion, "NO", false, l.Cocina,
                              platform::CStr(l.Precio), DameNombreFamilia(p, l.CodigoFamilia));
        }
        if (TodoEsLineaDocumento(l)) LiberarDocumentoLinea(p, l.Descripcion);
        // The sign is turned because MueveStockDia counts units sold: a line of 3 passes -3 and
        // gives 3 back.
        MueveStockDia(p, -l.Cantidad, l.Codigo);
        // A delete that touches no row raises here, which undoes the log rows, stock moves and
        // deletes of the earlier lines as well.
        ExigeLineaTocada(BorrarLineaMesa(p, d.Mesa, l.Nlinea), d.Mesa, l.Nlinea);
      }
      // Asked after the deletes, since printed lines or skipped top-ups may remain; the header
      // then keeps its customer and discount.
      vacia = MesaSinLineas(p, d.Mesa);
      if (vacia) TodoVaciaCabecera(p, d.Mesa);
    });
    // Cleared only after the commit: a rollback keeps the customer in the stored header, and the
    // session must still agree with it.
    if (vacia) {
      SesionVenta& s = p.Parte<SesionVenta>();
      s.QuitaCliente();
      s.QuitaDescuento();
    }

    if (en_cocina.RecordCount() > 0) {
      // This notice traps its own failure, so the camera events below are still sent when the
      // kitchen cannot be told.
      AvisoCocinaEditor(p, kRegistroBorrarTodo, "la mesa " + d.Mesa,
                        [&] { AnularLineaLugarPreparacion(p, en_cocina); });
      if (p.Parte<InterruptoresServicios>().CamarasActivas) {
        ConRegistro(p, kRegistroBorrarTodo, [&] { EnviarLineasBorradasCamaras(p, en_cocina); });
      }
    }
    CerrarEditorLinea(p);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, kRegistroBorrarTodo, e);
  }
}

// Cuts the key out of the description: "Ticket. (TA12)" becomes "Ticket#TA12)", then "TA12)", then
// "TA12", which is split into type, series and number and rebuilt in the stored key form.
void LiberarDocumentoLinea(Programa& p, const std::string& descripcion) {
  IgnoraError([&] {
    std::string texto;
    for (size_t i = 0; i < descripcion.size();) {
      if (descripcion.compare(i, 3, ". (") == 0) {
        texto += '#';
        i += 3;
      } else {
        texto += descripcion[i++];
      }
    }
    const size_t almohadilla = texto.find('#');
    // Without a mark the whole text is kept, and just its last character is dropped below.
    std::string resto = almohadilla == std::string::npos ? texto : texto.substr(almohadilla + 1);
    // Drops the closing bracket; the test is needed because pop_back on an empty string is
    // undefined.
    if (!resto.empty()) resto.pop_back();
    const PartesDocumento partes = PartesClaveDocumento(resto);
    const std::string clave = ClaveDocumento(partes.tipo, partes.serie, partes.numero);
    platform::Connection& c = DE(p).Connection1();
    // One trap covers the three updates, so a failure on one table skips those after it.
    for (const char* tabla : {"ventas", "ventasr", "ventassinzeta"}) {
      c.Execute(std::string("UPDATE ") + tabla + " SET procesado =0 WHERE (documento = ?)",
                {Variant(clave)});
    }
  });
}

void EnviarLineasBorradasCamaras(Programa& p, platform::Recordset& lineas) {
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  const std::string& caja = p.Parte<AjustesPedidos>().CajaDefecto;
  if (lineas.RecordCount() == 0) return;
  // Rewinds first, because the kitchen notice has been handed the same recordset and may have
  // moved its position.
  for (lineas.MoveFirst(); !lineas.Eof(); lineas.MoveNext()) {
    const LineaPedido l = LineaGuardadaEditor(lineas);
    EnviaEventoCamaras(p, kEventoLineaQuitada, "", platform::CStr(l.Precio),
                       platform::CStr(l.Cantidad), platform::CStr(l.Punitario), l.Descripcion,
                       d.CamareroActual, d.Mesa, d.Mesa, caja, "-");
  }
}
