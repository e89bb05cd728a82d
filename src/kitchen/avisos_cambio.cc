#include "kitchen/avisos_cambio.h"

#include <array>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "config/ajustes_locales.h"
#include "core/ejecucion.h"
#include "core/errores.h"
#include "core/estado_nucleo.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/linea_pedido.h"
#include "data/lineas_mesa.h"
#include "data/lineas_mesa_lectura.h"
#include "data/lugar_pedidos.h"
#include "data/registros_anulacion.h"
#include "data/sesion_venta.h"
#include "keyboard/clic_linea.h"
#include "kitchen/cambios_pagina.h"
#include "kitchen/cambios_puerto.h"
#include "kitchen/despacho_cocina.h"
#include "kitchen/estado_envio.h"
#include "kitchen/fallos_cocina.h"
#include "kitchen/lugares_cocina.h"
#include "kitchen/pantalla_cambios.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/page_printer.h"
#include "platform/regional.h"
#include "platform/screen.h"
#include "platform/variant.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/lineas_ticket.h"
#include "station/comanda_impresora.h"
#include "station/impresion_lotes.h"
#include "station/impresoras_lotes.h"
#include "ticketprinter/rutas_impresora.h"

namespace {

using platform::Variant;

constexpr char kPantalla[] = "PANTALLA";
constexpr char kNoEncontrada[] = "Impresora no encontrada";
constexpr char kFalloAnulaciones[] = "Fallo al guardar Anulaciones";
// The provider's "data would be truncated" (DB_E_DATAOVERFLOW).
constexpr int32_t kValorDemasiadoLargo = static_cast<int32_t>(0x80040E57u);
constexpr int kLargoDescripcion = 75;
constexpr int kLargoMesa = 20;
constexpr int kLargoFamilia = 20;

// What one entry point sends for one line to the kitchen entries.
struct AvisoCocina {
  // The log name of the entry point.
  std::string registro;
  // The places the port test and the other tests look in.
  std::string lugares_puerto;
  std::string lugares;
  std::function<void(const LoteImpresora&)> puerto;
  std::function<void(const LoteImpresora&)> pantalla;
  // Called once the entry's printer is the current page printer.
  std::function<void(const LoteImpresora&)> pagina;
  std::function<void(const LoteImpresora&)> hibrido;
};

// The same for the office entries, each given the PuertoOffice entry.
struct AvisoOffice {
  std::function<void(const std::string&)> puerto;
  std::function<void(const std::string&)> pagina;
  std::function<void(const std::string&)> hibrido;
};

bool EstaInstalada(Programa& p, const std::string& nombre) {
  return !ImpresoraInstalada(p, nombre).empty();
}

[[noreturn]] void NoEncontrada() { throw ErrorLlano(platform::kPrinterError, kNoEncontrada); }

// Runs one entry's route; a failure is reported so the kitchen can be
// told again by hand, and the walk goes on. True when it ran through. The
// routes that trap their own device failures report and count them and
// return, so a failure they counted makes the entry unserved too.
template <class F>
bool SirveEntrada(Programa& p, const std::string& registro, const std::string& impresora,
                  F&& ruta) {
  try {
    const int64_t antes = p.Parte<EstadoEnvioCocina>().FallosImpresion;
    ruta();
    return p.Parte<EstadoEnvioCocina>().FallosImpresion == antes;
  } catch (const std::exception& e) {
    AvisaFalloImpresora(p, registro, impresora, p.Parte<DatosModificarLinea>().Mesa, e);
    return false;
  }
}

bool RecorreCocina(Programa& p, const AvisoCocina& a) {
  const bool windows = p.Parte<AjustesImpresion>().CocinaWindows;
  bool completo = true;
  for (const LoteImpresora& e : p.Parte<ImpresorasLotes>().Lista) {
    completo &= SirveEntrada(p, a.registro, e.Impresora, [&] {
      const bool puerto =
          RutaDe(e.Impresora, e.OrdenadorRemoto, e.PuertoVirtual) == RutaImpresora::kPuerto;
      // Every entry of the line's places hears of it, also those after a
      // port: a line of two places must not keep its notice from one.
      if (puerto && LugarEnLista(a.lugares_puerto, e.Codigo, true)) {
        a.puerto(e);
        return;
      }
      if (!LugarEnLista(a.lugares, e.Codigo, true)) return;
      if (platform::UCase(e.Impresora) == kPantalla) {
        a.pantalla(e);
        return;
      }
      if (!EstaInstalada(p, e.Impresora)) {
        if (puerto) return;
        NoEncontrada();
      }
      if (windows) {
        HazImpresoraActual(p, e.Impresora);
        a.pagina(e);
      } else {
        a.hibrido(e);
      }
    });
  }
  return completo;
}

bool CopiaOfficeDebida(Programa& p, const std::string& lugar) {
  return p.Parte<AjustesFijadosAlLeer>().ImprimeModifOffice && platform::UCase(lugar) != "0" &&
         !EstaEnListaLugares(p, lugar);
}

bool RecorreOffice(Programa& p, const std::string& registro, const AvisoOffice& o) {
  const bool windows = p.Parte<AjustesImpresion>().CocinaWindows;
  bool completo = true;
  for (const std::string& office : p.Parte<AjustesImpresion>().PuertoOffice) {
    // An empty entry of the setting names no printer.
    if (office.empty()) continue;
    completo &= SirveEntrada(p, registro, office, [&] {
      if (!EsImpresoraNoPuerto(office)) {
        o.puerto(office);
        return;
      }
      if (!EstaInstalada(p, office)) NoEncontrada();
      if (windows) {
        HazImpresoraActual(p, office);
        o.pagina(office);
      } else {
        o.hibrido(office);
      }
    });
  }
  return completo;
}

// A message of the editor's cancellation, with the dialog's self-close
// time of a passing notice for this message alone: it is only listed, and
// the next question shown must wait for its answer.
void AvisaAnulacion(Programa& p, const std::string& texto) {
  p.Nucleo().TipoMensaje = 1;
  OpcionesDeUnMensaje una(p);
  una.mensaje.miTiempo = 1;
  p.Nucleo().TextoMensaje = texto;
  AgregaMensajeLista(p);
}

void Anota(Programa& p, const std::string& texto) {
  p.Nucleo().TextoMensaje = texto;
  AnotaMensaje(p);
}

void Puntero(Programa& p, int16_t puntero) { p.Pantalla().SetMousePointer(puntero); }

// Which of the walks of a cancellation every route took.
struct EntregaAnulacion {
  bool lugares = true;
  bool office = true;
};

// The cancellation of a line of the places `lugar` to each of them and,
// when due, to the office. The place each chit is headed with is the
// entry's: a line of several places prints under each of them.
EntregaAnulacion EnviaAnulacion(Programa& p, const char* registro, const std::string& lugar,
                                std::string& grupo, const std::string& cantidad,
                                const std::string& descripcion,
                                const std::function<void()>& pantalla) {
  AvisoCocina a;
  a.registro = registro;
  a.lugares_puerto = lugar;
  a.lugares = lugar;
  a.puerto = [&](const LoteImpresora& e) {
    ImprimirAnulacionCocinaPuerto(p, platform::UCase(e.Codigo), grupo, cantidad, descripcion,
                                  e.Impresora, e.OrdenadorRemoto, e.PuertoVirtual);
  };
  a.pantalla = [&](const LoteImpresora&) { pantalla(); };
  a.pagina = [&](const LoteImpresora& e) {
    ImprimirAnulacionCocinaImpresora(p, platform::UCase(e.Codigo), grupo, cantidad, descripcion);
  };
  a.hibrido = [&](const LoteImpresora& e) {
    ImprimirAnulacionCocinaHibrido(p, platform::UCase(e.Codigo), grupo, cantidad, descripcion,
                                   e.Impresora, e.OrdenadorRemoto, e.PuertoVirtual);
  };
  EntregaAnulacion entrega;
  entrega.lugares = RecorreCocina(p, a);
  if (CopiaOfficeDebida(p, lugar)) {
    const std::string lugar_office = platform::UCase(lugar);
    AvisoOffice o;
    o.puerto = [&](const std::string& office) {
      ImprimirAnulacionOfficePuerto(p, lugar_office, grupo, cantidad, descripcion, office, office,
                                    office);
    };
    o.pagina = [&](const std::string&) {
      ImprimirAnulacionOfficeImpresora(p, lugar_office, grupo, cantidad, descripcion);
    };
    o.hibrido = [&](const std::string& office) {
      ImprimirAnulacionOfficeHibrido(p, lugar_office, grupo, cantidad, descripcion, office, office,
                                     office);
    };
    entrega.office = RecorreOffice(p, registro, o);
  }
  return entrega;
}

// A text field of a listed line; Null gives the empty text.
std::string Texto(const Variant& v) { return v.IsNull() ? std::string() : v.AsText(); }

// The cancellation of one line as it stood, its modifiers left for the
// chits and its kitchen-screen row found by the line as given.
EntregaAnulacion EnviaLineaAnulada(Programa& p, const char* registro, const LineaPedido& linea) {
  p.Parte<SesionVenta>().EligeCalificadores(CalificadoresDe(linea));
  std::string grupo = linea.Grupo;
  // The chits take the quantity as the grid shows it ("1,5").
  const std::string cantidad = platform::CStr(linea.Cantidad);
  const int32_t nlinea = platform::CLng(linea.Nlinea);
  return EnviaAnulacion(p, registro, linea.LugarPreparacion, grupo, cantidad, linea.Descripcion,
                        [&] { EnviarAnulacionPantallaCocina(p, nlinea, linea); });
}

}  // namespace

void AnularLineaEnCocina(Programa& p, std::string& Grupo, std::string& CodigoFamilia,
                         int32_t& NumeroLinea) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  Puntero(p, platform::kPointerDefault);
  AvisaAnulacion(p, "Se procede a mandar un este producto en negativo a la cocina.");
  Puntero(p, platform::kPointerHourglass);

  const EntregaAnulacion entrega =
      EnviaAnulacion(p, "AnularLineaEnCocina ", d.AuxCocina, Grupo, d.Cantidad, d.Producto,
                     [&] { EnviarAnulacionPantallaCocina(p, NumeroLinea); });

  Puntero(p, platform::kPointerDefault);
  // A route that failed has said so; success is told only when true.
  if (entrega.lugares && entrega.office) {
    AvisaAnulacion(p, "Producto Anulado en cocina . Correctamente");
  }
  Puntero(p, platform::kPointerHourglass);
  // The row says the place has the cancellation only when every route of
  // its entries took it (the office's copy is no place).
  GuardarAnulaciones(p, d.Producto, d.AuxCocina, false, entrega.lugares, d.PVP,
                     DameNombreFamilia(p, CodigoFamilia));
  // The cancellation has gone out already: a line another till took
  // meanwhile is gone as this wants it.
  static_cast<void>(BorrarLineaMesa(p, d.Mesa, d.CodigoInterno));
  Puntero(p, platform::kPointerDefault);
}

void AnularLineaLugarPreparacion(Programa& p, platform::Recordset& Lineas) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  Anota(p, "Se procede a mandar este producto en negativo a su lugar de preparación.");
  const int64_t filas = Lineas.RecordCount();
  for (int64_t i = 0; i < filas && !Lineas.Eof(); ++i, Lineas.MoveNext()) {
    LineaPedido linea;
    int16_t* codigos[5] = {&linea.Calificador1, &linea.Calificador2, &linea.Calificador3,
                           &linea.Calificador4, &linea.Calificador5};
    for (size_t k = 0; k < 5; ++k) {
      const Variant& codigo = Lineas["Calificador" + std::to_string(k + 1)];
      *codigos[k] = codigo.IsNull() ? int16_t{0} : platform::CInt(codigo.AsDouble());
    }
    linea.LugarPreparacion = Texto(Lineas["LugarPreparacion"]);
    linea.Grupo = Texto(Lineas["Grupo"]);
    const Variant& numero = Lineas["Cantidad"];
    linea.Cantidad = numero.IsNull() ? 0.0 : numero.AsDouble();
    linea.Descripcion = Texto(Lineas["Descripcion"]);
    linea.Codigo = Texto(Lineas["Codigo"]);
    linea.Nlinea = std::to_string(platform::CLng(Lineas["Nlinea"].AsDouble()));
    // The row as read is the line as it was sent: the screen's row is
    // found by it, so the lines may already have left the store.
    EnviaLineaAnulada(p, "AnularLineaLugarPreparacion ", linea);
  }
}

bool AvisaLineaAnulada(Programa& p, const LineaPedido& linea) {
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  const EntregaAnulacion entrega = EnviaLineaAnulada(p, "AvisaLineaAnulada ", linea);
  return entrega.lugares && entrega.office;
}

void ModificarLineaLugarPreparacion(Programa& p) {
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  platform::Recordset linea = LeerLineaMesa(p, d.Mesa, d.CodigoInterno);
  const Variant& cocina = linea["Cocina"];
  if (cocina.IsNull() || !cocina.AsBool()) return;
  const std::string lugar_guardado = Texto(linea["LugarPreparacion"]);
  std::string grupo = Texto(linea["Grupo"]);
  ImpresionEnCurso en_curso(p.Parte<Ejecucion>());
  Puntero(p, platform::kPointerDefault);
  Anota(p, "Producto Modificado en cocina . Correctamente");
  Puntero(p, platform::kPointerDefault);

  AvisoCocina a;
  a.registro = "ModificarLineaLugarPreparacion ";
  a.lugares_puerto = lugar_guardado;
  a.lugares = d.AuxCocina;
  a.puerto = [&](const LoteImpresora& e) {
    ImprimirModificacionCocinaPuerto(p, platform::UCase(e.Codigo), grupo, d.Cantidad, d.Producto,
                                     e.Impresora, e.OrdenadorRemoto, e.PuertoVirtual);
  };
  a.pantalla = [&](const LoteImpresora& e) {
    EnviarModificacionPantallaCocina(p, platform::UCase(e.Codigo), platform::CLng(d.CodigoInterno),
                                     grupo, d.Cantidad, d.Producto);
  };
  a.pagina = [&](const LoteImpresora& e) {
    ImprimirModificacionCocinaImpresora(p, platform::UCase(e.Codigo), grupo, d.Cantidad,
                                        d.Producto);
  };
  a.hibrido = [&](const LoteImpresora& e) {
    ImprimirModificacionCocinaHibrido(p, platform::UCase(e.Codigo), grupo, d.Cantidad, d.Producto,
                                      e.Impresora, e.OrdenadorRemoto, e.PuertoVirtual);
  };
  RecorreCocina(p, a);

  if (CopiaOfficeDebida(p, d.AuxCocina)) {
    const std::string lugar = platform::UCase(d.AuxCocina);
    AvisoOffice o;
    o.puerto = [&](const std::string& office) {
      ImprimirModificacionOfficePuerto(p, lugar, grupo, d.Cantidad, d.Producto, office, office,
                                       office);
    };
    o.pagina = [&](const std::string&) {
      ImprimirModificacionOfficeImpresora(p, lugar, grupo, d.Cantidad, d.Producto);
    };
    o.hibrido = [&](const std::string& office) {
      ImprimirModificacionOfficeHibrido(p, lugar, grupo, d.Cantidad, d.Producto, office, office,
                                        office);
    };
    RecorreOffice(p, a.registro, o);
  }
}

void GrabaAnulacionLinea(Programa& p, const std::string& Cantidad, const std::string& Descripcion,
                         const std::string& Lugar, bool Impreso, bool ImpresoLugar,
                         const std::string& Pvp, const std::string& Familia) {
  const DatosModificarLinea& d = p.Parte<DatosModificarLinea>();
  auto graba = [&] {
    const platform::DateTime ahora = p.Reloj().Now();
    const platform::DateTime hora =
        platform::DateTime::FromCivil(1899, 12, 30, ahora.Hour(), ahora.Minute(), ahora.Second());
    GrabarAnulacion(
        p, d.CamareroActual, Cantidad, platform::Left(Descripcion, kLargoDescripcion),
        ahora.DateOnly(), hora, Impreso ? "-1" : "0", ImpresoLugar ? "-1" : "0",
        ImpresoLugar ? Lugar : std::string("NO"),
        platform::Left(d.AuxDefinicionMesaActual + " de " + d.AuxLugarServicio, kLargoMesa), Pvp,
        "0", platform::Left(Familia, kLargoFamilia), p.Parte<AjustesPedidos>().CajaDefecto);
  };
  try {
    graba();
  } catch (const std::exception& e) {
    if (NumeroError(e) != kValorDemasiadoLargo) throw;
    // A long list of places outgrows the column of older databases.
    DE(p).Connection1().Execute(
        p.Nucleo().EsSqlServer ? "ALTER TABLE Anulaciones ALTER COLUMN Lugarservicio nvarchar(200)"
                               : "ALTER TABLE Anulaciones ALTER COLUMN Lugarservicio TEXT(200)");
    graba();
  }
}

void GuardarAnulaciones(Programa& p, const std::string& Descripcion, const std::string& Lugar,
                        bool Impreso, bool ImpresoLugar, const std::string& Pvp,
                        const std::string& Familia) {
  try {
    GrabaAnulacionLinea(p, p.Parte<DatosModificarLinea>().Cantidad, Descripcion, Lugar, Impreso,
                        ImpresoLugar, Pvp, Familia);
  } catch (const std::exception& e) {
    Puntero(p, platform::kPointerDefault);
    p.Nucleo().TipoMensaje = 1;
    // The error's own text is for the log; the list says it plainly.
    EscribeLog(p, std::string(kFalloAnulaciones) + " " + DescripcionError(e));
    p.Nucleo().TextoMensaje = std::string(kFalloAnulaciones) + "\r" + MotivoLlano(e);
    // The editor goes on even when the list cannot take the notice.
    IgnoraError([&] { AgregaMensajeLista(p); });
  }
}
