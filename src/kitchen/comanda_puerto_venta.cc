#include "kitchen/comanda_puerto_venta.h"

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales_pedidos.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa_lectura.h"
#include "data/sesion_venta.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/estado_envio.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/lugares_cocina.h"
#include "kitchen/secciones_comanda.h"
#include "platform/regional_dates.h"
#include "platform/regional_format.h"
#include "platform/regional_text.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/documento_impresion.h"
#include "salesrules/mesas_camareros.h"
#include "salesrules/para_llevar.h"
#include "station/comanda_puerto.h"
#include "station/grupos_plato.h"
#include "station/impresoras_lotes.h"
#include "station/texto_cocina.h"
#include "ticketprinter/formas_impresora.h"
#include "ticketprinter/salidas_impresora.h"
#include "ticketprinter/texto_ticket.h"

namespace {

constexpr char kRegistroPuertoVenta[] = "ImprimirCocinaPuerto";
constexpr char kRegistroDirecto[] = "ImprimirCocinaPuertoDirecto";
const std::string kGuiones27(27, '-');
const std::string kGuiones32(32, '-');

// The slip as it is built, before anything reaches the port.
class Papeleta {
 public:
  void Orden(int n) { texto_ += ModoImpresion(n); }
  void Linea(const TextoTicket& t) {
    texto_ += t;
    texto_ += TextoTicket::Control("\r\n");
  }
  void Linea(const std::string& texto) { Linea(TextoTicket::Texto(texto)); }
  void Vacias(int n) {
    for (int i = 0; i < n; ++i) Linea(std::string());
  }
  const TextoTicket& Texto() const { return texto_; }

 private:
  TextoTicket texto_;
};

// What one call reads, looked up once.
struct ComandaPuertoVenta {
  Programa& p;
  const std::string& lugar;
  // The plainer slip of ImprimirCocinaPuertoDirecto.
  bool directo;
  MesaEnCurso& sesion;
  const AjustesCocinaEstacion& cocina;
  const AjustesImpresion& impresion;
  TamanoComanda tamano;
  bool reenvio;
  ParaLlevarEnvio llevar;
};

ComandaPuertoVenta DatosComandaPuertoVenta(Programa& p, MesaEnCurso& m, const std::string& lugar,
                                           bool directo, const ParaLlevarEnvio& llevar,
                                           bool reenvio) {
  const AjustesCocinaEstacion& cocina = p.Parte<AjustesCocinaEstacion>();
  return ComandaPuertoVenta{p,
                            lugar,
                            directo,
                            m,
                            cocina,
                            p.Parte<AjustesImpresion>(),
                            TamanoDe(cocina.TamanoCocina),
                            reenvio,
                            llevar};
}

void Tamano(const ComandaPuertoVenta& c, Papeleta& s) {
  if (!c.directo) s.Orden(c.tamano.modo);
}

// The head down to the service place and diners (the same on the order and
// the next-courses slips).
void CabeceraMesa(const ComandaPuertoVenta& c, Papeleta& s) {
  Programa& p = c.p;
  if (c.reenvio) {
    s.Orden(21);
    s.Linea("REENVIO para " + c.lugar);
  } else if (c.cocina.CocinaNombre || c.directo) {
    s.Orden(32);
    s.Linea(c.lugar);
  }
  if (EsMesaPedidos(p, c.sesion.MesaActual()) && c.llevar.Activar) {
    const bool llevar = c.llevar.Llevar;
    const std::string& marca = llevar ? c.cocina.CocinaLlevar : c.cocina.CocinaSala;
    if (llevar || !platform::Trim(marca).empty()) {
      s.Linea(std::string());
      s.Orden(32);
      s.Linea(" " + marca);
      s.Orden(21);
    }
  }
  s.Orden(21);
  s.Linea(kGuiones32);
  if (c.cocina.CocinaResponsable) {
    const LineaCamarero l =
        LineaCamareroPapeleta(p, c.sesion.OperadorMesa(), FormaCamarero::HoraFechaApartadas);
    s.Linea(TextoTicket::Acentos(l.nombre) + TextoTicket::Texto(l.despues));
  }
  Tamano(c, s);
  if (c.cocina.CocinaLugar) {
    s.Orden(32);
    s.Linea(platform::UCase(c.sesion.DefinicionMesaActual()) + " de " + c.sesion.LugarServicio());
    s.Orden(0);
  }
  if (!c.directo) {
    // Compared as texts, as the diners are kept: "10" prints, "0" not.
    if (c.impresion.ImprimirComensales && c.sesion.ComensalesMesa() > "1") {
      s.Linea("Comensales " + c.sesion.ComensalesMesa());
    }
    s.Orden(0);
  }
  if (c.cocina.CocinaDesde) {
    s.Orden(0);
    s.Orden(21);
  }
}

void NumeroPedido(const ComandaPuertoVenta& c, Papeleta& s) {
  if (!c.p.Parte<AjustesGlobalesDatos>().PedidosActivos) return;
  s.Orden(32);
  s.Linea(TextoTicket::Acentos("Nº pedido ") +
          TextoTicket::Texto(DameNumeroPedidoMesa(c.p, c.sesion.MesaActual())));
  if (c.directo) s.Orden(21);
}

void Pausa(const ComandaPuertoVenta& c) {
  if (c.impresion.TicketCorto) c.p.Reloj().Sleep(1000);
}

// One order line and its modifiers; en_curso tells the course sections,
// where a free-text "VARIOS" line prints what the operator typed.
void Articulo(const ComandaPuertoVenta& c, Papeleta& s, const LineaPedido& l, bool en_curso) {
  std::string texto;
  if (en_curso && !c.directo && l.Descripcion == "VARIOS") {
    texto = l.DescripcionTactil;
  } else {
    texto = TextoCocinaLinea(c.p, l);
  }
  s.Linea(TextoTicket::Acentos(CantidadComanda(l.Cantidad) + "  " + texto));
  for (int16_t codigo : CalificadoresDe(l)) {
    if (codigo != 0) {
      s.Linea(TextoTicket::Acentos("   > " + DameDescripcionCalificador(c.p, codigo)));
    }
  }
}

// The head, the lines and the foot of the order slip, up to the cut; the
// number of order lines in `impresas`.
Papeleta PapeletaPedido(const ComandaPuertoVenta& c, const std::vector<LineaPedido>& lineas,
                        const std::string& nombre_siguientes, int16_t espacio_pie,
                        int32_t& impresas) {
  Papeleta s;
  CabeceraMesa(c, s);
  NumeroPedido(c, s);
  Tamano(c, s);
  Pausa(c);
  const SeccionesComanda secciones =
      ReparteSecciones(c.p.Parte<GruposPlatoDatos>(), lineas, [&](const LineaPedido& l) {
        return LugarEnLista(l.LugarPreparacion, c.lugar) &&
               !EnviadaCocina(c.p, c.sesion.MesaActual(), l);
      });
  for (const SeccionComanda& curso : secciones.Cursos) {
    if (c.directo) {
      s.Orden(29);
      s.Linea(TextoTicket::Acentos("    " + curso.Curso->Descripcion));
      s.Orden(21);
    } else {
      s.Orden(21);
      s.Linea(TextoTicket::Acentos(" *   " + curso.Curso->Descripcion));
      s.Linea(c.tamano.separador);
      Tamano(c, s);
    }
    for (int32_t i : curso.Lineas) Articulo(c, s, lineas[static_cast<size_t>(i)], true);
  }
  s.Linea(c.directo ? " " + std::string(31, '-') : std::string(c.tamano.separador));
  for (int32_t i : secciones.SinCurso) Articulo(c, s, lineas[static_cast<size_t>(i)], false);
  impresas = secciones.Total();
  if (impresas == 0 && NombreImpresoraEstaEnSiguientesPlatos(c.p, nombre_siguientes)) {
    s.Linea("SIGUIENTES PLATOS");
    s.Linea(c.directo ? kGuiones32 : kGuiones27);
  }
  if (!c.directo) s.Vacias(espacio_pie);
  s.Vacias(c.impresion.LineasFinTicket + 2);
  return s;
}

Papeleta PapeletaSiguientes(const ComandaPuertoVenta& c, int16_t espacio_pie) {
  Papeleta s;
  CabeceraMesa(c, s);
  s.Vacias(2);
  if (!platform::Trim(c.sesion.HoraPreparacion()).empty()) {
    s.Linea(" Hora Prepara " + c.sesion.HoraPreparacion());
  }
  NumeroPedido(c, s);
  Tamano(c, s);
  Pausa(c);
  s.Linea(kGuiones27);
  s.Linea("SIGUIENTES PLATOS");
  s.Linea(kGuiones27);
  s.Vacias(espacio_pie);
  s.Vacias(c.impresion.LineasFinTicket + 2);
  return s;
}

enum class Eleccion { kNada, kPedido, kSiguientes };

Eleccion EligePapeleta(Programa& p, const MesaEnCurso& m, const std::string& lugar,
                       const std::string& siguientes) {
  const std::vector<LineaPedido>& lineas = m.LineasMesa;
  const std::string& mesa = m.MesaActual();
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (LugarEnLista(lineas[i].LugarPreparacion, lugar) && !EnviadaCocina(p, mesa, lineas[i])) {
      return Eleccion::kPedido;
    }
  }
  // Other places still have lines to send: this printer waits for them.
  for (size_t i = 1; i < lineas.size(); ++i) {
    if (!EnviadaCocina(p, mesa, lineas[i])) return Eleccion::kNada;
  }
  return NombreImpresoraEstaEnSiguientesPlatos(p, siguientes) ? Eleccion::kSiguientes
                                                              : Eleccion::kNada;
}

// Writes the slip to the port as one document: top space, buzzer and logo,
// the slip, the cut.
void Escribe(Programa& p, const ComandaPuertoVenta& c, const std::string& puerto, const Papeleta& s,
             int16_t espacio_cab, bool logo) {
  TrabajoPuerto trabajo(p, puerto);
  if (!c.directo) {
    for (int i = 0; i < espacio_cab; ++i) trabajo.EscribeLinea(TextoTicket());
    if (c.cocina.CocinaSonido) ActivarAvisadorPuerto(trabajo);
    if (logo && c.cocina.ImprimeLogoCocina) ImprimirLogoPuerto(trabajo, "T");
  } else {
    trabajo.Escribe(ModoImpresion(0));
  }
  trabajo.Escribe(s.Texto());
  if (c.impresion.TicketCorto && !c.directo) {
    CortarPapelPuerto(trabajo);
  } else {
    CortarPapelParcialPuerto(trabajo);
  }
  trabajo.Cerrar();
}

}  // namespace

bool ImprimirCocinaPuerto(Programa& p, const std::string& Lugar, const std::string& Impresora,
                          const std::string& NombreSiguientes, const std::string& PuertoVirtual,
                          int16_t EspacioCab, int16_t EspacioPie) {
  return ImprimirCocinaPuerto(p, Lugar, Impresora, NombreSiguientes, PuertoVirtual, EspacioCab,
                              EspacioPie, ParaLlevarDe(p), false);
}

bool ImprimirCocinaPuerto(Programa& p, const std::string& Lugar, const std::string& Impresora,
                          const std::string& NombreSiguientes, const std::string& PuertoVirtual,
                          int16_t EspacioCab, int16_t EspacioPie, const ParaLlevarEnvio& llevar,
                          bool ReenvioCocina) {
  return ImprimirCocinaPuerto(p, p.Parte<SesionVenta>(), Lugar, Impresora, NombreSiguientes,
                              PuertoVirtual, EspacioCab, EspacioPie, llevar, ReenvioCocina);
}

bool ImprimirCocinaPuerto(Programa& p, MesaEnCurso& m, const std::string& Lugar,
                          const std::string& Impresora, const std::string& NombreSiguientes,
                          const std::string& PuertoVirtual, int16_t EspacioCab, int16_t EspacioPie,
                          const ParaLlevarEnvio& llevar, bool ReenvioCocina) {
  const std::string puerto =
      platform::UCase(platform::Left(PuertoVirtual, 3)) == "LPT" ? PuertoVirtual : Impresora;
  try {
    const Eleccion eleccion = EligePapeleta(p, m, Lugar, NombreSiguientes);
    if (eleccion == Eleccion::kNada) return false;
    const ComandaPuertoVenta c = DatosComandaPuertoVenta(p, m, Lugar, false, llevar, ReenvioCocina);
    if (eleccion == Eleccion::kSiguientes) {
      Escribe(p, c, puerto, PapeletaSiguientes(c, EspacioPie), 0, false);
      return false;
    }
    std::vector<LineaPedido>& copia = p.Parte<EstadoEnvioCocina>().CopiaLineasMesa;
    copia = c.sesion.LineasMesa;
    int32_t impresas = 0;
    const Papeleta s = PapeletaPedido(c, copia, NombreSiguientes, EspacioPie, impresas);
    Escribe(p, c, puerto, s, EspacioCab, true);
    return impresas > 0;
  } catch (const std::exception& e) {
    AvisaFalloImpresora(p, kRegistroPuertoVenta, puerto, m.MesaActual(), DescripcionError(e));
    // Nothing of the slip reached the kitchen.
    LugarNoEntregado(p, m, Lugar);
    return false;
  }
}

bool ImprimirCocinaPuertoDirecto(Programa& p, const std::string& Lugar,
                                 const std::string& Impresora,
                                 const std::string& NombreSiguientes) {
  const std::string& puerto = Impresora;
  try {
    const ComandaPuertoVenta c =
        DatosComandaPuertoVenta(p, p.Parte<SesionVenta>(), Lugar, true, ParaLlevarDe(p), false);
    int32_t impresas = 0;
    const Papeleta s = PapeletaPedido(c, c.sesion.LineasMesa, NombreSiguientes, 0, impresas);
    Escribe(p, c, puerto, s, 0, false);
    return impresas > 0;
  } catch (const std::exception& e) {
    AvisaFalloImpresora(p, kRegistroDirecto, puerto, e);
    return false;
  }
}

std::string CantidadComanda(double cantidad) { return platform::CStr(cantidad); }

bool EnviadaCocina(Programa& p, const LineaPedido& linea) {
  return EnviadaCocina(p, p.Parte<SesionVenta>().MesaActual(), linea);
}

bool EnviadaCocina(Programa& p, const std::string& mesa, const LineaPedido& linea) {
  try {
    return EstaEnCocina(p, mesa, linea.Nlinea);
  } catch (const std::exception&) {
    return false;
  }
}
