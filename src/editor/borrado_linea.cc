#include "editor/borrado_linea.h"

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_locales.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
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
#include "editor/unidad_linea_k.h"
#include "keyboard/clic_linea.h"
#include "keyboard/platos_menu.h"
#include "kitchen/avisos_cambio.h"
#include "mainwindow/camaras_documentos.h"
#include "platform/regional_format.h"
#include "platform/regional_numbers.h"
#include "platform/screen.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "startup/servicios_apagado.h"
#include "tables/comandos_mesa.h"

namespace {

constexpr char kRegistroBorrarLinea[] = "BorrarLineaEditada ";
constexpr char kBorradoYaImpresa[] =
    "No se puede Borrar esta linea ya ha sido impresa. Anule el documento";
constexpr char kBorradoUltimaImpresa[] =
    "No se puede Borrar esta linea por ser la ultima impresa del documento.";
constexpr char kBorradoAnuncioFastFood[] =
    "Se procede a mandar este producto en negativo a la cocina.";
constexpr char kBorradoAnuncio[] = "Se procede a mandar un este producto en negativo a la cocina.";
constexpr char kBorradoAnulado[] = "Producto Anulado en cocina . Correctamente";
constexpr int16_t kEventoBorrado = 6;

// A camera event of a removed line: amount, quantity, unit price and
// description.
struct BorradoCamara {
  std::string importe;
  std::string cantidad;
  std::string precio;
  std::string descripcion;
};

// One line the deletion takes: the line as stored (its number, code and
// quantity), its row of Anulaciones, its camera event and whether the
// kitchen hears of it.
struct BorradoQuitada {
  LineaPedido linea;
  std::string descripcion;
  std::string lugar;
  bool impresa = false;
  bool enviada = false;
  std::string pvp;
  std::string familia;
  bool con_camara = false;
  BorradoCamara camara;
  bool a_cocina = false;
};

// What the deletion does: the lines it takes, or the message that refuses
// it; the announcement of its kitchen notices and whether their success
// is told.
struct BorradoPlan {
  std::vector<BorradoQuitada> quitadas;
  std::string negativa;
  std::string anuncio;
  int16_t tipo_anuncio = 1;
  bool confirma = false;
  // An other line this deletion took itself (the "K" units follow it).
  bool otra_quitada = false;
};

// The stored line as the deletion reads it, with its printed flag.
struct BorradoGuardada {
  LineaPedido linea;
  bool impresa = false;
};

BorradoGuardada BorradoLee(Programa& p, const std::string& mesa, const std::string& nlinea) {
  platform::Recordset rs = LeerLineaMesa(p, mesa, nlinea);
  BorradoGuardada g;
  g.impresa = LineaGuardadaImpresa(rs);
  g.linea = LineaGuardadaEditor(rs);
  return g;
}

BorradoCamara BorradoCamaraSimple(const std::string& descripcion) {
  return {"0", "1", "0", descripcion};
}

// The amount the grid shows, its quantity the line's, the unit price
// their quotient ("0" for a quantity of 0).
BorradoCamara BorradoCamaraConPrecio(const DatosModificarLinea& d, double cantidad,
                                     const std::string& descripcion) {
  const double importe = platform::IsNumeric(d.PVP) ? platform::CDbl(d.PVP) : 0.0;
  return {d.PVP, platform::CStr(cantidad),
          cantidad == 0 ? std::string("0") : platform::CStr(importe / cantidad), descripcion};
}

class BorradoLinea {
 public:
  explicit BorradoLinea(Programa& p)
      : p_(p),
        d_(p.Parte<DatosModificarLinea>()),
        estado_(p.Parte<EstadoEditorLinea>()),
        permite_(p.Parte<AjustesVenta>().PermiteBorrado) {}

  // Reads and decides, inside the transaction.
  BorradoPlan Planea() {
    l_ = BorradoLee(p_, d_.Mesa, d_.CodigoInterno);
    if (estado_.EsLineaFastFood) return FastFood();
    if (estado_.EsLineaMenu) return Menu();
    return Otra();
  }

 private:
  const LineaPedido& L() const { return l_.linea; }

  // The edited line as it goes.
  BorradoQuitada Editada(bool enviada, const std::string& familia, BorradoCamara camara) {
    BorradoQuitada q;
    q.linea = L();
    // The chits print the line as the grid shows it, at the editor's places.
    q.linea.Descripcion = d_.Producto;
    q.linea.LugarPreparacion = d_.AuxCocina;
    q.descripcion = d_.Producto;
    q.lugar = d_.AuxCocina;
    q.impresa = l_.impresa;
    q.enviada = enviada;
    q.pvp = d_.PVP;
    q.familia = familia;
    q.con_camara = true;
    q.camara = std::move(camara);
    q.a_cocina = enviada;
    return q;
  }

  // The staged course or component lines the store still holds, in slot
  // order, each read afresh.
  std::vector<BorradoGuardada> Huecos() {
    std::vector<BorradoGuardada> huecos;
    const HuecosMenu& staged = p_.Parte<PlatosMenu>().LineasMenuFastFood;
    for (int32_t g = 1; g <= HuecosMenu::kGrupos; ++g) {
      for (int32_t h = 1; h <= HuecosMenu::kHuecos; ++h) {
        const LineaPedido& s = staged(g, h);
        if (s.Nlinea.empty()) continue;
        platform::Recordset rs = LeerLineaMesa(p_, d_.Mesa, s.Nlinea);
        if (rs.RecordCount() == 0) continue;
        BorradoGuardada hueco;
        hueco.impresa = LineaGuardadaImpresa(rs);
        hueco.linea = LineaGuardadaEditor(rs);
        hueco.linea.Descripcion = s.Descripcion;
        huecos.push_back(hueco);
      }
    }
    return huecos;
  }

  // A staged line as it goes: logged at `lugar` (its own places when
  // empty) with its own flags.
  static BorradoQuitada Hueco(const BorradoGuardada& h, const std::string& lugar,
                              const std::string& familia) {
    BorradoQuitada q;
    q.linea = h.linea;
    q.descripcion = h.linea.Descripcion;
    q.lugar = lugar.empty() ? h.linea.LugarPreparacion : lugar;
    q.impresa = h.impresa;
    q.enviada = h.linea.Cocina;
    q.pvp = "0";
    q.familia = familia;
    return q;
  }

  BorradoPlan FastFood() {
    BorradoPlan plan;
    const bool cocina = L().Cocina;
    if (l_.impresa && !(permite_ && PuedeBorrarseLineaImpresa(p_, d_.Mesa))) {
      plan.negativa = kBorradoYaImpresa;
      return plan;
    }
    const bool enviada_libre = !l_.impresa && cocina;
    const std::string familia = enviada_libre ? "FASTFOOD" : "MENU";
    const bool con_precio = !l_.impresa && !cocina;
    plan.quitadas.push_back(Editada(cocina, familia,
                                    con_precio
                                        ? BorradoCamaraConPrecio(d_, L().Cantidad, d_.Producto)
                                        : BorradoCamaraSimple(d_.Producto)));
    for (const BorradoGuardada& h : Huecos()) {
      BorradoQuitada q = Hueco(h, enviada_libre ? "" : d_.AuxLugarServicio, familia);
      q.con_camara = true;
      q.camara = con_precio ? BorradoCamara{"0", platform::CStr(h.linea.Cantidad), "0",
                                            h.linea.Descripcion}
                            : BorradoCamaraSimple(h.linea.Descripcion);
      plan.quitadas.push_back(q);
    }
    if (cocina) {
      plan.anuncio = kBorradoAnuncioFastFood;
      plan.confirma = true;
    }
    return plan;
  }

  BorradoPlan Menu() {
    BorradoPlan plan;
    const bool cocina = L().Cocina;
    if (!permite_ && l_.impresa) {
      plan.negativa = kBorradoYaImpresa;
      return plan;
    }
    if (!cocina && !PuedeBorrarseLineaImpresa(p_, d_.Mesa)) {
      plan.negativa = kBorradoUltimaImpresa;
      return plan;
    }
    plan.quitadas.push_back(
        Editada(cocina, "MENU", BorradoCamaraConPrecio(d_, L().Cantidad, d_.Producto)));
    for (const BorradoGuardada& h : Huecos()) {
      BorradoQuitada q = Hueco(h, cocina ? "" : d_.AuxLugarServicio, "MENU");
      if (cocina) {
        q.con_camara = true;
        q.camara = BorradoCamaraConPrecio(d_, L().Cantidad, h.linea.Descripcion);
        q.camara.importe = "0";
        // A course of no place, or not sent yet, has nothing to cancel.
        q.a_cocina = h.linea.Cocina && h.linea.LugarPreparacion != "0";
      }
      plan.quitadas.push_back(q);
    }
    if (cocina) {
      plan.anuncio = kBorradoAnuncio;
      plan.tipo_anuncio = 2;
    }
    return plan;
  }

  BorradoPlan Otra() {
    BorradoPlan plan;
    const bool cocina = L().Cocina;
    if (l_.impresa) {
      if (!permite_) {
        plan.negativa = kBorradoYaImpresa;
        return plan;
      }
      if (!PuedeBorrarseLineaImpresa(p_, d_.Mesa)) {
        plan.negativa = kBorradoUltimaImpresa;
        return plan;
      }
    } else if (permite_ && MesaTieneDocumento(p_, d_.Mesa) &&
               !PuedeBorrarseLineaImpresa(p_, d_.Mesa)) {
      plan.negativa = kBorradoUltimaImpresa;
      return plan;
    }
    plan.quitadas.push_back(Editada(cocina, DameNombreFamilia(p_, L().CodigoFamilia),
                                    BorradoCamaraConPrecio(d_, L().Cantidad, d_.Producto)));
    plan.otra_quitada = true;
    if (cocina) {
      plan.anuncio = kBorradoAnuncio;
      plan.tipo_anuncio = l_.impresa ? 2 : 1;
      plan.confirma = true;
    }
    return plan;
  }

  Programa& p_;
  DatosModificarLinea& d_;
  EstadoEditorLinea& estado_;
  const bool permite_;
  BorradoGuardada l_;
};

void BorradoMensaje(Programa& p, int16_t tipo, const std::string& texto) {
  p.Pantalla().SetMousePointer(platform::kPointerDefault);
  p.Nucleo().TipoMensaje = tipo;
  p.Nucleo().TextoMensaje = texto;
  AnotaMensaje(p);
}

// The kitchen, the message list and the camera feed, once the deletion is
// committed.
void BorradoAvisa(Programa& p, const BorradoPlan& plan) {
  if (!plan.negativa.empty()) BorradoMensaje(p, 1, plan.negativa);
  if (!plan.anuncio.empty()) {
    BorradoMensaje(p, plan.tipo_anuncio, plan.anuncio);
    bool todas = true;
    for (const BorradoQuitada& q : plan.quitadas) {
      if (!q.a_cocina) continue;
      bool entregada = false;
      todas &= AvisoCocinaEditor(p, kRegistroBorrarLinea,
                                 LineaYLugar(q.linea.Descripcion, q.linea.LugarPreparacion),
                                 [&] { entregada = AvisaLineaAnulada(p, q.linea); }) &&
               entregada;
    }
    // A route that failed has said so; success is told only when true.
    if (plan.confirma && todas) BorradoMensaje(p, 1, kBorradoAnulado);
  }
  if (!p.Parte<InterruptoresServicios>().CamarasActivas) return;
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  const std::string& caja = p.Parte<AjustesPedidos>().CajaDefecto;
  for (const BorradoQuitada& q : plan.quitadas) {
    if (!q.con_camara) continue;
    EnviaEventoCamaras(p, kEventoBorrado, "", q.camara.importe, q.camara.cantidad, q.camara.precio,
                       q.camara.descripcion, d.CamareroActual, d.Mesa, d.Mesa, caja, "-");
  }
}

}  // namespace

void BorrarLineaEditada(Programa& p) {
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  SesionVenta& s = p.Parte<SesionVenta>();
  try {
    BorradoPlan plan;
    bool vacia = false;
    EnTransaccionEditor(p, [&] {
      plan = BorradoLinea(p).Planea();
      for (const BorradoQuitada& q : plan.quitadas) {
        GrabaAnulacionLinea(p, platform::CStr(q.linea.Cantidad), q.descripcion, q.lugar, q.impresa,
                            q.enviada, q.pvp, q.familia);
        ExigeLineaTocada(BorrarLineaMesa(p, d.Mesa, q.linea.Nlinea), d.Mesa, q.linea.Nlinea);
        MueveStockDia(p, -q.linea.Cantidad, q.linea.Codigo);
      }
      // A line of type "R" takes its units off the table's "K" lines.
      if (plan.otra_quitada && d.ElTipoArticulo == "R" && s.MesaConLineasK()) {
        const int32_t unidades = platform::CLng(platform::CDbl(d.Cantidad));
        for (int32_t i = 0; i < unidades; ++i) DescontarUnidadLineaK(p, d.Mesa);
      }
      vacia = MesaSinLineas(p, d.Mesa);
      if (vacia) {
        DE(p).Ejecuta(kCambiaClienteMesa,
                      {platform::Variant("0"), NumeroParametro(p, "0"), platform::Variant(d.Mesa)});
      }
    });
    s.LineaCambiada();
    if (vacia) {
      s.QuitaCliente();
      s.QuitaDescuento();
      s.MesaCerrada();
    }
    BorradoAvisa(p, plan);
    CerrarEditorLinea(p);
  } catch (const std::exception& e) {
    FalloOperacionEditor(p, kRegistroBorrarLinea, e);
  }
}
