#include "kitchen/comanda_hibrido.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "data/linea_pedido.h"
#include "data/sesion_venta.h"
#include "kitchen/comanda_puerto_venta.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/lugares_cocina.h"
#include "kitchen/secciones_comanda.h"
#include "platform/regional_dates.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/grupos_plato.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/rutas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kRegistroHibrido[] = "imprimirCocina hibrido";
const std::string kGuiones34(34, '-');
const std::string kAsteriscos = " " + std::string(26, '*');
constexpr int kAnchoCursos = 29;
constexpr int kAnchoSinCurso = 38;

TextoTicket TextoHibrido(const std::string& texto) { return TextoTicket::Texto(texto); }
TextoTicket AcentosHibrido(const std::string& texto) { return TextoTicket::Acentos(texto); }
// A line between a print mode and the normal mode.
TextoTicket EnModo(int n, const TextoTicket& texto) {
  return ModoImpresion(n) + texto + ModoImpresion(0);
}

// What one call reads, looked up once; the lines of the slip as it is
// built, before the job opens.
struct ComandaHibrido {
  ServiciosComanda& servicios;
  const ComandaCocina& comanda;
  const std::string& lugar;
  const std::string& impresora;
  const CabeceraMesa& sesion;
  const AjustesCocinaEstacion& cocina;
  bool comensales;
  bool cocina_cod_barras;
  bool pedidos_activos;
  bool llevar;
  // The slip is a re-send.
  bool reenvio;
  int32_t pedido = 0;
  // The order number is known (0 without PedidosActivos).
  bool con_pedido = true;
  // A step of this slip failed and was reported already.
  bool informado = false;
  std::vector<TextoTicket> lineas;
  // The order lines the slip carries.
  std::vector<LineaPedido> llevadas;

  void Linea(const TextoTicket& t) { lineas.push_back(t); }
  void Vacias(int n) {
    for (int i = 0; i < n; ++i) lineas.emplace_back();
  }
};

// A step of the slip that may fail: the failure loses only what the step
// adds (the waiter's line, a modifier's line, the order number's), is
// logged, and the slip goes on; the first failure of the slip also reaches
// the message list, so the kitchen can be told what its slip lacks. True
// when the step ran through.
template <class F>
bool PasoHibrido(ComandaHibrido& c, F&& paso) {
  try {
    paso();
    return true;
  } catch (const std::exception& e) {
    if (c.informado) {
      c.servicios.Registra(kRegistroHibrido + DescripcionError(e));
    } else {
      c.informado = true;
      c.servicios.AvisaFallo(kRegistroHibrido, c.impresora, e);
    }
    return false;
  }
}

// A diners value that is no number prints no diners line.
bool ConComensales(const ComandaHibrido& c) {
  const std::string& comensales = c.sesion.ComensalesMesa();
  return c.comensales && platform::IsNumeric(comensales) && platform::CDbl(comensales) > 1;
}

// The order number, fetched once the slip is due.
void LeePedido(ComandaHibrido& c) {
  if (!c.pedidos_activos) return;
  c.con_pedido = PasoHibrido(
      c, [&] { c.pedido = platform::CLng(c.servicios.NumeroPedidoMesa(c.sesion.MesaActual())); });
}

void LineaNumeroPedidoHibrido(ComandaHibrido& c) {
  if (!c.pedidos_activos || !c.con_pedido) return;
  c.Vacias(1);
  c.Linea(EnModo(32, TextoHibrido(" N pedido " + std::to_string(c.pedido))));
}

// The barcode of the order number; none while the number is unknown.
void CodigoBarras(ComandaHibrido& c) {
  if (!c.con_pedido) return;
  PasoHibrido(c, [&] {
    std::string numero = std::to_string(c.pedido);
    const std::string digitos = c.servicios.CodigoBarras(numero);
    c.Linea(TextoTicket::Control("\x1d\x6b\x02") + TextoHibrido(digitos) +
            TextoTicket::Control(std::string(1, '\0')));
  });
}

void Cabecera(ComandaHibrido& c, int16_t espacio_cab) {
  c.Vacias(espacio_cab + 1);
  if (c.reenvio) {
    c.Linea(EnModo(32, TextoHibrido("REENVIO para " + c.lugar)));
  } else if (c.cocina.CocinaNombre) {
    c.Linea(EnModo(32, TextoHibrido(c.lugar)));
  }
  if (c.llevar) c.Linea(EnModo(32, TextoHibrido(" " + c.cocina.CocinaLlevar)));
  if (c.cocina.CocinaLugar) {
    c.Linea(EnModo(32, AcentosHibrido(platform::UCase(c.sesion.DefinicionMesaActual())) +
                           TextoHibrido(" de " + c.sesion.LugarServicio())));
  }
  if (ConComensales(c)) c.Linea(EnModo(8, TextoHibrido("Comensales " + c.sesion.ComensalesMesa())));
  if (c.cocina.CocinaResponsable) {
    PasoHibrido(c, [&] {
      const LineaCamarero l =
          c.servicios.Camarero(c.sesion.OperadorMesa(), FormaCamarero::HoraFechaJuntas);
      c.Linea(AcentosHibrido(l.nombre) + TextoHibrido(l.despues));
    });
  }
  LineaNumeroPedidoHibrido(c);
  if (!platform::Trim(c.sesion.HoraPreparacion()).empty()) {
    c.Vacias(1);
    c.Linea(TextoHibrido("Hora Prepara " + c.sesion.HoraPreparacion()));
  }
}

// One order line by the layout of its section: a quantity other than one
// prints emphasized, a "W" line without its quantity when it is one, and a
// text longer than the section's width goes on onto a second line.
void Articulo(ComandaHibrido& c, const LineaPedido& l, bool en_curso) {
  const bool w = l.TipoArticulo == "W";
  // Cut in the letters the paper prints, so that a sign written as more
  // letters never pushes the row past the slip's width.
  const std::string texto = LetrasImpresora(c.servicios.TextoCocina(l));
  const std::string q = CantidadComanda(l.Cantidad);
  const bool uno = (en_curso && !w) ? l.Cantidad == 1 : std::fabs(l.Cantidad) == 1;
  if (w) {
    c.Linea(uno ? EnModo(0, AcentosHibrido(texto)) : EnModo(8, AcentosHibrido(q + " " + texto)));
  } else {
    const int ancho = en_curso ? kAnchoCursos : kAnchoSinCurso;
    const bool partido = platform::Len(texto) > ancho;
    const std::string primera = partido ? platform::Left(texto, ancho - 1) : texto;
    // The plain quantity one of the course sections carries no mode bytes.
    auto linea = [&](const std::string& t) {
      if (uno && en_curso) return AcentosHibrido(t);
      return EnModo(uno ? 0 : 8, AcentosHibrido(t));
    };
    c.Linea(linea(q + "  " + primera));
    if (partido) c.Linea(linea(platform::Mid(texto, ancho)));
  }
  c.llevadas.push_back(l);
  const std::string prefijo = en_curso ? "   > " : " > ";
  for (int16_t codigo : CalificadoresDe(l)) {
    if (codigo == 0) continue;
    PasoHibrido(c, [&] { c.Linea(AcentosHibrido(prefijo + c.servicios.Calificador(codigo))); });
  }
}

// The place's unsent lines of CopiaLineasMesa, refilled from LineasMesa,
// by course.
SeccionesComanda SeccionesDelLugar(ComandaHibrido& c) {
  std::vector<LineaPedido>& copia = c.comanda.copia;
  copia = c.comanda.lineas;
  return ReparteSecciones(c.comanda.grupos, copia, [&](const LineaPedido& l) {
    return LugarEnLista(l.LugarPreparacion, c.lugar) && !EnviadaCocina(c.servicios, l);
  });
}

// The order slip of the place's lines (SeccionesDelLugar, some line in it).
void PapeletaPedido(ComandaHibrido& c, const SeccionesComanda& secciones, int16_t espacio_cab,
                    int16_t espacio_pie) {
  Cabecera(c, espacio_cab);
  const std::vector<LineaPedido>& copia = c.comanda.copia;
  for (const SeccionComanda& curso : secciones.Cursos) {
    c.Vacias(1);
    c.Linea(EnModo(33, AcentosHibrido(curso.Curso->Descripcion)));
    c.Linea(TextoHibrido(kGuiones34));
    for (int32_t i : curso.Lineas) Articulo(c, copia[static_cast<size_t>(i)], true);
  }
  c.Linea(TextoHibrido(std::string(39, '*')));
  for (int32_t i : secciones.SinCurso) Articulo(c, copia[static_cast<size_t>(i)], false);
  if (c.cocina_cod_barras) {
    c.Vacias(2);
    CodigoBarras(c);
  }
  c.Vacias(espacio_pie + 1);
}

void PapeletaSiguientes(ComandaHibrido& c, int16_t espacio_cab, int16_t espacio_pie) {
  c.Vacias(espacio_cab + 1);
  if (c.cocina.CocinaNombre) c.Linea(EnModo(32, TextoHibrido(c.lugar)));
  c.Linea(TextoHibrido(kGuiones34));
  if (c.llevar) c.Linea(EnModo(8, TextoHibrido("   " + c.cocina.CocinaLlevar)));
  if (c.cocina.CocinaLugar) {
    c.Linea(EnModo(32, TextoHibrido(platform::UCase(c.sesion.DefinicionMesaActual()) + " de " +
                                    c.sesion.LugarServicio())));
  }
  if (ConComensales(c)) c.Linea(TextoHibrido("Comensales " + c.sesion.ComensalesMesa()));
  if (c.cocina.CocinaResponsable) {
    PasoHibrido(c, [&] {
      c.Linea(TextoHibrido(
          c.servicios.Camarero(c.sesion.OperadorMesa(), FormaCamarero::HoraFechaJuntas).Entera()));
    });
  }
  LineaNumeroPedidoHibrido(c);
  c.Linea(TextoHibrido(kAsteriscos));
  c.Linea(TextoHibrido(" "));
  c.Linea(EnModo(8, TextoHibrido("   SIGUIENTES PLATOS")));
  c.Linea(TextoHibrido(" "));
  c.Linea(TextoHibrido(kAsteriscos));
  if (c.cocina_cod_barras) CodigoBarras(c);
  c.Vacias(espacio_pie + 1);
}

// Some line of the place is unsent by its in-memory flag.
bool LugarConLineasNuevas(const std::vector<LineaPedido>& lineas, const std::string& lugar) {
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (LugarEnLista(lineas[i].LugarPreparacion, lugar) && !lineas[i].Cocina) return true;
  }
  return false;
}

bool AlgunaSinEnviar(const std::vector<LineaPedido>& lineas) {
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (!lineas[i].Cocina) return true;
  }
  return false;
}

// The job of the slip's lines and the cut.
void Envia(ServiciosComanda& servicios, const std::string& impresora,
           const std::vector<TextoTicket>& lineas) {
  const std::unique_ptr<TrabajoSpooler> abierto = servicios.AbreTrabajo(impresora);
  TrabajoSpooler& trabajo = *abierto;
  for (const TextoTicket& linea : lineas) EscribirLineaHibrido(trabajo.Estado(), linea);
  for (int i = 0; i < 5; ++i) EscribirLineaHibrido(trabajo.Estado(), TextoTicket());
  CortarPapelHibrido(trabajo.Estado());
  trabajo.Cerrar();
}

}  // namespace

bool ImprimirCocinaHibrido(const ComandaCocina& comanda, ServiciosComanda& servicios,
                           const std::string& NombreImpresora, int16_t EspacioCab,
                           int16_t EspacioPie) {
  const std::string& Lugar = comanda.lugar;
  // Another place's lines are still to go: this printer waits for them.
  if (!LugarConLineasNuevas(comanda.lineas, Lugar) && AlgunaSinEnviar(comanda.lineas)) {
    return false;
  }
  const AjustesCocinaEstacion& cocina = comanda.cocina;
  ComandaHibrido c{servicios,
                   comanda,
                   Lugar,
                   NombreImpresora,
                   comanda.mesa,
                   cocina,
                   comanda.impresion.ImprimirComensales,
                   comanda.impresion.CocinaCodBarras,
                   comanda.pedidos_activos,
                   comanda.mesa_pedidos && comanda.llevar.Activar && comanda.llevar.Llevar,
                   comanda.reenvio,
                   0,
                   true,
                   false,
                   {},
                   {}};
  const SeccionesComanda secciones = SeccionesDelLugar(c);
  if (secciones.Total() > 0) {
    LeePedido(c);
    PapeletaPedido(c, secciones, EspacioCab, EspacioPie);
    // The order is registered whether or not its slip reaches the printer.
    if (c.cocina_cod_barras && c.con_pedido) {
      servicios.ExportaPedido(std::to_string(c.pedido), comanda.llevar.Llevar);
    }
  } else if (!HayAlgoNuevoEnLaComanda(comanda.lineas) &&
             servicios.TomaSiguientes(NombreImpresora)) {
    LeePedido(c);
    PapeletaSiguientes(c, EspacioCab, EspacioPie);
  } else {
    return false;
  }
  try {
    Envia(servicios, NombreImpresora, c.lineas);
  } catch (const std::exception& e) {
    servicios.AvisaFallo(kRegistroHibrido, NombreImpresora, e);
    for (const LineaPedido& l : c.llevadas) servicios.LineaNoEntregada(l);
  }
  return !c.llevadas.empty();
}
