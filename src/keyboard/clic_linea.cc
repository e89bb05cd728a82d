#include "keyboard/clic_linea.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"
#include "data/consultas.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "keyboard/platos_menu.h"
#include "keyboard/rejilla_lineas.h"
#include "mainwindow/teclas_ventana.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/lineas_ticket.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/textos_venta.h"
#include "tables/carga_mesa.h"
#include "tables/cierre_mesa.h"
#include "tables/mesa_actual.h"
#include "tables/orden_impresion.h"

namespace {

// How many times one step of the click runs before the click gives up.
constexpr int kIntentosPaso = 2;

int32_t UltimaLinea(const SesionVenta& s) {
  return s.LineasMesa.empty() ? 0 : static_cast<int32_t>(s.LineasMesa.size()) - 1;
}

const LineaPedido& Linea(const SesionVenta& s, int32_t fila) {
  if (fila < 0 || fila >= static_cast<int32_t>(s.LineasMesa.size())) {
    platform::Raise(platform::kSubscriptOutOfRange);
  }
  return s.LineasMesa[static_cast<size_t>(fila)];
}

bool EsMenu(const std::string& tipo) { return tipo == "F" || tipo == "M"; }

}  // namespace

void EntregaComunEditor(Programa& p, platform::FlexGrid& g, int32_t fila) {
  SesionVenta& s = p.Parte<SesionVenta>();
  DatosModificarLinea& editor = p.Parte<DatosModificarLinea>();
  const LineaPedido& l = Linea(s, fila);
  editor.Codigo = l.Codigo;
  editor.CodigoInterno = l.Nlinea;
  editor.Producto = g.TextMatrix(fila, 1);
  editor.Cantidad = g.TextMatrix(fila, 2);
  editor.PVP = g.TextMatrix(fila, 3);
  editor.CamareroActual = s.NombreOperadorActual();
  editor.AuxDefinicionMesaActual = s.DefinicionMesaActual();
  editor.AuxLugarServicio = s.LugarServicio();
  editor.AuxCocina = l.LugarPreparacion;
  editor.Punitario = platform::CStr(l.Punitario);
  editor.Mesa = s.MesaActual();
  s.GrupoDeLinea(l.Grupo);
}

void EntregaCompletaEditor(Programa& p, int32_t fila) {
  SesionVenta& s = p.Parte<SesionVenta>();
  const LineaPedido& l = Linea(s, fila);
  s.EligeCalificadores(
      {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5});
  s.TipoDeLinea(l.TipoArticulo);
  p.Parte<DatosModificarLinea>().AuxCamareroAperturaMesa =
      s.OperadorActual().empty() ? s.OperadorMesa() : s.OperadorActual();
}

void PreparaDocumentoEditor(Programa& p) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  DocumentoImpresion& d = p.Parte<DocumentoImpresion>();
  const platform::DateTime ahora = p.Reloj().Now();
  d.NombreOperadorDocumento = DameNombreFotoCamarero(p, s.OperadorActual()).Nombre;
  d.ComensalesDocumento = s.ComensalesMesa();
  d.FechaDocumento = platform::FormatDate(ahora, "dd/mm/yy");
  d.HoraDocumento = platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute());
  d.AperturaDocumento.clear();
  d.MesaDocumento = s.DefinicionMesaActual();
  d.NumeroDocumento.clear();
  d.TipoDocumento = d.TipoDocumentoVenta;
  d.OperadorDocumento = s.OperadorActual();
}

void PreparaCopiaEditor(Programa& p, bool con_operador_y_hora) {
  const SesionVenta& s = p.Parte<SesionVenta>();
  std::vector<LineaPedido>& copia = p.Parte<DocumentoImpresion>().LineasImpresion;
  copia.assign(static_cast<size_t>(UltimaLinea(s)) + 1, LineaPedido{});
  for (size_t i = 1; i < copia.size(); ++i) {
    const LineaPedido& l = s.LineasMesa[i];
    LineaPedido& c = copia[i];
    c = CopiaImpresion(l);
    if (con_operador_y_hora) {
      c.Operador = l.Operador;
      c.FechaHora = l.FechaHora;
    }
  }
  if (p.Parte<AjustesAspectoVentas>().OrdenaFamilias) OrdenaLineasPorFamilia(copia);
  ordenarparaimprimir1(p);
}

std::string MarcadorTipoLinea(const std::string& tipo) {
  if (tipo == "W") return "PLATOFAST";
  if (tipo == "F") return "FASTFOOD";
  if (tipo == "P") return "PLATO";
  if (tipo == "M") return "MENU";
  if (tipo == "E") return "RECARGA";
  if (tipo == "J") return "TEMPORIZADOR";
  return "NoMENU";
}

ClicLinea::ClicLinea(Programa& p, FrmVentasTactilSuper& frm) : p_(p), frm_(frm) {
  frm.Prueba.Click = [this] { Prueba_Click(); };
}

void ClicLinea::Prueba_Click() {
  SesionVenta& s = p_.Parte<SesionVenta>();
  EstadoNucleo& nucleo = p_.Nucleo();
  DatosModificarLinea& editor = p_.Parte<DatosModificarLinea>();
  platform::FlexGrid& g = frm_.Prueba;
  auto arranca_tarifa = [&] { IgnoraError([&] { frm_.TmrTarifa.SetEnabled(true); }); };
  // Whether the click goes on: a step that ends it clears it, and so does
  // a step that failed every time it ran.
  bool sigue = true;
  auto paso = [&](auto&& cuerpo) {
    if (!sigue) return;
    for (int intento = 1; intento <= kIntentosPaso; ++intento) {
      try {
        cuerpo();
        return;
      } catch (const std::exception&) {
        EscribeLog(p_, kTextoError);
        arranca_tarifa();
      }
    }
    sigue = false;
  };
  auto marca_modificada = [&] {
    if (s.MesaImpresa() && s.MesaCambiada()) MarcarMesaModificada(p_, "-1", s.MesaActual());
  };

  paso([&] {
    if (auto* teclas = frm_.Handler<TeclasVentana>()) teclas->ReiniciaInactividad();
  });
  paso([&] {
    const int32_t fila = g.Row();
    if (fila < 1 || fila > UltimaLinea(s)) return;
    g.SetRow(fila);
    for (int32_t col = 1; col <= 5; ++col) {
      g.SetCol(col);
      g.SetCellBackColor(kColorSeleccion);
    }
  });
  // A table the line store holds no line of: nothing to edit (the
  // collection's hook for an empty table does nothing).
  paso([&] {
    if (TavaciaMesa(p_, s.MesaActual())) sigue = false;
  });
  paso([&] {
    if (GuardiaOperador(p_)) sigue = false;
  });
  paso([&] { frm_.TmrTarifa.SetEnabled(false); });
  // A click below the last line.
  paso([&] {
    if (g.Row() <= UltimaLinea(s)) return;
    arranca_tarifa();
    sigue = false;
  });
  paso([&] { EntregaComunEditor(p_, g, g.Row()); });
  // The current line must be a stored one; otherwise only the message list
  // hears of it and the click goes to its end.
  bool hay_linea = true;
  paso([&] {
    if (!Linea(s, s.LineaActualGrid()).Nlinea.empty()) return;
    hay_linea = false;
    nucleo.TipoMensaje = 1;
    nucleo.TextoMensaje = kNadaQueModificar;
    AgregaMensajeLista(p_);
  });
  if (hay_linea) {
    paso([&] { PreparaDocumentoEditor(p_); });
    paso([&] { PreparaCopiaEditor(p_, false); });
    std::string tipo;
    paso([&] {
      tipo = Linea(s, g.Row()).TipoArticulo;
      editor.ElTipoArticulo = tipo;
      nucleo.TextoMensaje = MarcadorTipoLinea(tipo);
    });
    // Every kind of line hands over its own modifiers and signing operator,
    // as the line-modify key does: a menu line's editor would otherwise
    // print on its kitchen notices the modifiers of the line edited before.
    paso([&] { EntregaCompletaEditor(p_, g.Row()); });
    paso([&] {
      if (EsMenu(tipo)) PreparaComponentesMenu(p_, g.Row(), tipo);
    });
    // The editor is modal: the housekeeping tick waits until it closes,
    // also when a failed attempt started it again.
    paso([&] {
      frm_.TmrTarifa.SetEnabled(false);
      p_.Parte<AnfitrionDialogos>().MuestraModal(kModificarLinea);
    });
    paso(marca_modificada);
    paso([&] { AbrirMesa(p_, s.MesaActual()); });
    paso([&] { CargarMesa(p_, s.MesaActual()); });
    paso([&] { Cargagrid(p_); });
    paso([&] {
      s.CursorTrasUltima();
      Colocacursor(p_);
    });
  }
  paso(marca_modificada);
  paso([&] {
    if (UltimaLinea(s) == 0) CierraMesa(p_, s.MesaActual());
  });
  paso([&] { frm_.TmrTarifa.SetEnabled(true); });
}
