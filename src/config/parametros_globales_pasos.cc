/*
 * Completes the settings once the parameter rows have been read, by running a fixed table of
 * condition and action pairs from first to last. PasosTrasLaLectura tests each condition just
 * before its own action, so a step sees what earlier ones changed. Falta tells whether a code's
 * row was met. Anade inserts the missing rows and lets an error out, which ends the remaining
 * steps, while AnadeEnSilencio turns an error into false. A new row is read only at the next
 * start, so a step whose value is needed at once also writes it to the settings.
 */
#include "config/parametros_globales_pasos.h"

#include <functional>
#include <initializer_list>
#include <string_view>

#include "config/adders_globales.h"
#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_globales.h"
#include "config/parametros_globales_anadidos.h"
#include "core/errores.h"
#include "core/programa.h"
#include "data/esquema_operaciones.h"
#include "data/linea_pedido.h"
#include "platform/regional.h"

namespace {

// One step: its number, its condition and its action.
struct PasoGlobal {
  // Names the step for the comments; the place in kPasos, not this number, decides when it runs.
  int Numero;
  // Condition and action are plain function pointers, so the lambdas in kPasos cannot capture
  // anything and must take all they need from the Programa.
  bool (*Cumple)(Programa&);
  void (*Haz)(Programa&);
};

// One parameter row to add. The value stands before the description here, while
// AñadeParametroGlobal takes the description first, so Anade swaps them in its call.
struct FilaGlobal {
  const char* Codigo;
  const char* Valor;
  const char* Descripcion;
};

// Asks whether the row was met, not what it held: a code read with an empty value is not missing.
bool Falta(Programa& p, std::string_view codigo) { return !ParametroGlobalLeido(p, codigo); }

// Inserts, in order, each row whose code was not read. Errors reach the
// caller.
void Anade(Programa& p, std::initializer_list<FilaGlobal> filas) {
  for (const FilaGlobal& f : filas) {
    if (Falta(p, f.Codigo)) AñadeParametroGlobal(p, f.Codigo, f.Descripcion, f.Valor);
  }
}

// The same for the rows of an adder that traps its own errors: the first
// error ends it silently. True when nothing failed.
bool AnadeEnSilencio(Programa& p, std::initializer_list<FilaGlobal> filas) {
  return IgnoraError([&] { Anade(p, filas); });
}

// Calls a service that may not have been set. Calling an empty std::function would throw
// std::bad_function_call, so without the service the step does nothing.
void ServicioGlobal(const std::function<void()>& servicio) {
  if (servicio) servicio();
}

template <class T>
T& Parte(Programa& p) {
  return p.Parte<T>();
}

using AN = AjustesGlobalesAnadidos;
using DO = AjustesDocumentos;
using DG = AjustesDispositivosGlobales;
using TA = AjustesTarifasArticulos;

constexpr char kDescripcionCodigoBarras[] = "OPCION*N 2 primeros digitos del codigo barras";

constexpr PasoGlobal kPasos[] = {
    // Steps 1, 2, 9, 27 and 29 give the setting the step's value for the run
    // whenever it is left empty (or 0), also when its row was read with that
    // value; the row is added only when it was not read.
    {1, [](Programa& p) { return Parte<AjustesClavesGlobales>(p).ClaveConexion.empty(); },
     [](Programa& p) {
       auto& claves = Parte<AjustesClavesGlobales>(p);
       if (Falta(p, "CLAVE_CONEXION")) {
         CreaParametroClaveConexion(p);
       } else {
         claves.ClaveConexion = claves.ClaveConexionDefecto;
       }
     }},
    {2, [](Programa& p) { return Parte<AN>(p).TraspasoMesaPvp.empty(); },
     [](Programa& p) {
       if (Falta(p, "TRASPASO_MESA_PVP")) {
         AnadeTraspasoMesaPvp(p);
       } else {
         Parte<AN>(p).TraspasoMesaPvp = "S";
       }
     }},
    {3, [](Programa& p) { return Parte<TA>(p).BotellasVip != 0; },
     [](Programa& p) { Parte<AjustesOfertasBonos>(p).UsoBonos = true; }},
    {4, [](Programa& p) { return Falta(p, "CAJA_LUGAR"); }, AnadeCajaLugar},
    {5, [](Programa& p) { return Falta(p, "RECARGO_EQUIVALENCIA"); },
     [](Programa& p) {
       ServicioGlobal(Parte<ServiciosParametrosGlobales>(p).ActualizaEsquemaRecargo);
     }},
    {6, [](Programa& p) { return Parte<AN>(p).MenuLineaPvp10.empty(); },
     [](Programa& p) {
       // With both codes unread the work goes to AnadeOrdermanArtBloque. With one unread, the list
       // below adds just that one: if ORDERMAN_ART_BLOQUE was read and MENU_LINEA_PVP10 was not,
       // only the second row is inserted.
       if (Falta(p, "ORDERMAN_ART_BLOQUE") && Falta(p, "MENU_LINEA_PVP10")) {
         AnadeOrdermanArtBloque(p);
         return;
       }
       AnadeEnSilencio(p, {{"ORDERMAN_ART_BLOQUE", "N", "Art.en bloques no lista"},
                           {"MENU_LINEA_PVP10", "N", "Pvp para platos del menu con incremento"}});
       // Stands outside the trapped insert, so the setting becomes "N" after a failed insert too,
       // and also when both rows were read and the value was empty.
       Parte<AN>(p).MenuLineaPvp10 = "N";
     }},
    {7, [](Programa& p) { return Parte<DO>(p).TextoMenu.empty() && Falta(p, "TEXTO_MENU"); },
     [](Programa& p) {
       Anade(p, {{"TEXTO_MENU", "Menú", "Texto que aparece delante de platos de menu "}});
       // The TextoMenu rule appends a space to the stored text, so "Menú" in the row and "Menú "
       // here are the same setting.
       Parte<DO>(p).TextoMenu = "Menú ";
     }},
    {8,
     [](Programa& p) {
       // Both tests are needed: a row that was read with the value "-" keeps it.
       return Parte<AN>(p).EnvioHorarioCajas == "-" && Falta(p, "ENVIO_HORARIO_CAJAS");
     },
     [](Programa& p) {
       if (Falta(p, "ENVIO_TIEMPO_CAJAS")) {
         AnadeEnvioCajas(p);
         return;
       }
       AnadeEnSilencio(
           p, {{"ENVIO_HORARIO_CAJAS", "07:00-01:00", "Horario envio cajas.Ej 07:00-01:00"}});
       // The result of the insert is not looked at, so the run gets this band even when the row
       // could not be added.
       Parte<AN>(p).EnvioHorarioCajas = "07:00-01:00";
     }},
    {9, [](Programa& p) { return Parte<TA>(p).CombiVerPvp.empty(); },
     [](Programa& p) {
       if (Falta(p, "COMBI_VER_PVP")) {
         AnadeCombiVerPvp(p);
       } else {
         Parte<TA>(p).CombiVerPvp = "N";
       }
     }},
    {10, [](Programa& p) { return Parte<AN>(p).TipoMoneda.empty(); },
     [](Programa& p) {
       // Set before the adder is called, so the currency is settled whatever happens to the
       // insert. A row read with an empty value gets "EURO" for this run and no second row.
       Parte<AN>(p).TipoMoneda = "EURO";
       if (Falta(p, "TIPO_MONEDA")) AnadeTipoMoneda(p);
     }},
    {11, [](Programa& p) { return Falta(p, "Z_IMP_DTALL_MOV"); },
     [](Programa& p) {
       if (Falta(p, "MAIL_DTALL_MOV")) {
         AnadeDetalleMovimientos(p);
         return;
       }
       // Here the result counts: the setting is turned off only when the insert went through, and
       // a failure leaves it as it was.
       if (AnadeEnSilencio(p, {{"Z_IMP_DTALL_MOV", "N", "En zeta listar detalles movimientos"}})) {
         Parte<AN>(p).ZImpDtallMov = false;
       }
     }},
    {12, [](Programa& p) { return Falta(p, "CLAVE_ENTRADA$") && Falta(p, "CLAVE_SALIDA$"); },
     AnadeClavesMovCaja},
    {13, [](Programa& p) { return Parte<AjustesSistema>(p).ZCiegaAutoHorario.empty(); },
     [](Programa& p) {
       Anade(p, {{"Z_CIEGA_AUTO_HORARIO", "20:00-05:00",
                  "OPCION*Cuando cerrar zeta si apagamos equipo"},
                 {"Z_CIEGA_AUTO", "N", "OPCION*Cuando salimos del equipo hacer zeta "}});
       // This is the exact text the blind Z rules compare with to keep the flag off. The run goes
       // on without a band, and the band in the new row counts from the next start.
       Parte<AjustesSistema>(p).ZCiegaAutoHorario = "sin horario";
       Parte<AjustesCierreDia>(p).ZCiegaAuto = false;
     }},
    {14, [](Programa& p) { return Falta(p, "PLANING_NUMERO"); },
     [](Programa& p) {
       Anade(p, {{"PLANING_NUMERO", "N", "OPCION*planing por numero"}});
     }},
    {15, [](Programa& p) { return Falta(p, "ARTICULO_NUEVO_AUTO"); },
     [](Programa& p) {
       // Written before the insert, so the setting is off even if the row is refused and the error
       // leaves the step. Steps 16, 25 and 28 keep the same order.
       Parte<TA>(p).ArticuloNuevoAuto = false;
       Anade(p, {{"ARTICULO_NUEVO_AUTO", "N", "Si no existe un codigo barras->nuevo articulo"}});
     }},
    {16, [](Programa& p) { return Falta(p, "ARTICULO_NUEVO_FAM"); },
     [](Programa& p) {
       Parte<TA>(p).ArticuloNuevoFam = false;
       Anade(p,
             {{"ARTICULO_NUEVO_FAM", "N", "el ultimo articulo de la familia es nuevo articulo"}});
     }},
    {17,
     [](Programa& p) {
       // All three must be missing. If, say, BOTON_COLOR was read, the step does not run and the
       // other two are not added.
       return Falta(p, "BOTON_TIPO") && Falta(p, "BOTON_COLOR") && Falta(p, "BOTON_TXT_COLOR");
     },
     [](Programa& p) {
       Anade(p, {{"BOTON_TIPO", "0", "0-20"},
                 {"BOTON_COLOR", "4210752", "Color Fondo"},
                 {"BOTON_TXT_COLOR", "16777215", "Color texto"}});
     }},
    {18, [](Programa& p) { return Falta(p, "CODIGO_QR_LOCAL"); },
     [](Programa& p) {
       Anade(p, {{"CODIGO_QR_LOCAL", "1234", "Codigo QR codificar"}});
     }},
    {19, [](Programa& p) { return Falta(p, "CODIGO_QR_DIMENSION"); },
     [](Programa& p) {
       Anade(p, {{"CODIGO_QR_DIMENSION", "175", "DIMENSIONES "}});
       // The same number as the row's text, so this run and the next start agree. It is reached
       // only if the insert did not raise.
       Parte<DO>(p).CodigoQrDimension = 175;
     }},
    {20, [](Programa& p) { return Falta(p, "GRABA_SHADOW"); },
     [](Programa& p) {
       Anade(p, {{"GRABA_SHADOW", "S", "intenta realizar copia"}});
     }},
    {21, [](Programa& p) { return Falta(p, "MOSTRAR_ANULA_ZETA"); },
     [](Programa& p) {
       Anade(p, {{"MOSTRAR_ANULA_ZETA", "S", "Mostrar anulaciones borrados"}});
     }},
    {22, [](Programa& p) { return Falta(p, "PINCODE_ACTUALIZA"); }, CreaParametroPincodeActualiza},
    {23,
     [](Programa& p) {
       // CajonTipo is a text, so it is converted and compared as a number. With type 1 the
       // automatic drawer stays as it was only if CajonAutoOn is exactly "S"; "s" or an empty text
       // turns it off.
       return platform::CDbl(Parte<DG>(p).CajonTipo) == 1 &&
              Parte<AjustesDispositivos>(p).CajonAutoOn != "S";
     },
     [](Programa& p) { Parte<DG>(p).CajonAutomaticoActivo = false; }},
    {24, [](Programa& p) { return Falta(p, "CAJON_TIPO"); },
     [](Programa& p) {
       // Only the row is added. CajonTipo keeps its value for this run, and step 23 has already
       // been decided with it.
       Anade(p, {{"CAJON_TIPO", "1", "1 CASHDRO 2 CASHLOGIC 3 CG"}});
     }},
    {25, [](Programa& p) { return Falta(p, "TIENDA_OPER_MESA"); },
     [](Programa& p) {
       Parte<AjustesModosTrabajo>(p).TiendaOperMesa = false;
       Anade(p, {{"TIENDA_OPER_MESA", "N", "operador en tienda funciona como una mesa"}});
     }},
    {26, [](Programa& p) { return Falta(p, "MOSTRAR_MULTIPLICAD"); },
     [](Programa& p) {
       Anade(p, {{"MOSTRAR_MULTIPLICAD", "S", "OPCION*Ver los num suman cantidades ventas"}});
     }},
    {27, [](Programa& p) { return Parte<DG>(p).MailTipoAuto.empty(); },
     [](Programa& p) {
       Anade(p, {{"MAIL_TIPO_AUTO", "3", "MAIL*1-2-3-4-5"}});
       Parte<DG>(p).MailTipoAuto = "3";
     }},
    {28, [](Programa& p) { return Falta(p, "ARTICULO_EDICION"); },
     [](Programa& p) {
       Parte<TA>(p).ArticuloEdicion = false;
       Anade(p, {{"ARTICULO_EDICION", "N", "Permite editar art pulsando"}});
     }},
    {29, [](Programa& p) { return Parte<AjustesAspectoVentas>(p).TipoMesas == 0; },
     [](Programa& p) {
       Anade(p, {{"TIPO_MESAS", "2", "Modifica el estilo de las mesas"}});
       Parte<AjustesAspectoVentas>(p).TipoMesas = 2;
     }},
    {30, [](Programa& p) { return Falta(p, "SERIE_POR_LUGARES"); },
     [](Programa& p) {
       Anade(p, {{"SERIE_POR_LUGARES", "N", "La serie la marca el lugar"}});
     }},
    {31, [](Programa& p) { return Falta(p, "CAJON_IMP_COBRO"); },
     [](Programa& p) {
       Anade(p, {{"CAJON_IMP_COBRO", "S", "OPCION*Imprime ticket cuando confirma cobro"}});
       // Comes after the insert, unlike step 15: a refused row ends the steps before this line and
       // the setting keeps its value.
       Parte<DG>(p).CajonImpCobro = true;
     }},
    {32, [](Programa& p) { return Falta(p, "PEDIDOS_SIN_REPARTO"); },
     [](Programa& p) {
       Anade(p, {{"PEDIDOS_SIN_REPARTO", "N", "Actualizacion pedidos sin botones"}});
     }},
    {33, [](Programa& p) { return Parte<AjustesImpresion>(p).ImprimeEntradas; },
     [](Programa& p) { Parte<AjustesGlobalesDatos>(p).OrdenacionDtactil = false; }},
    {34, [](Programa& p) { return Parte<DG>(p).PinCodeActivo && !ExisteTabla(p, "PinCode"); },
     [](Programa& p) { ConRegistro(p, "CreaTablaPinCode: ", [&] { CreaTablaPinCode(p); }); }},
    {35,
     [](Programa& p) {
       return Falta(p, "CODIGO_BARR_ALBA") && Falta(p, "CODIGO_BARR_ARTI") &&
              Falta(p, "CODIGO_BARR_DEPT");
     },
     [](Programa& p) {
       Anade(p, {{"CODIGO_BARR_ALBA", "26", kDescripcionCodigoBarras},
                 {"CODIGO_BARR_ARTI", "24", kDescripcionCodigoBarras},
                 {"CODIGO_BARR_DEPT", "20", kDescripcionCodigoBarras}});
       // Reached once the three inserts have gone through. The values repeat those of the rows
       // above, so a change to one default must be made in both places.
       auto& documentos = Parte<DO>(p);
       documentos.CodigoBarrAlba = "26";
       documentos.CodigoBarrArti = "24";
       documentos.CodigoBarrDept = "20";
     }},
    {36, [](Programa& p) { return Falta(p, "Z_IMP_DOCUM"); },
     [](Programa& p) {
       Anade(p, {{"Z_IMP_DOCUM", "N", "OPCION*Listar documentos emitidos"}});
       Parte<AjustesCierreDia>(p).ZImpDocum = false;
     }},
    {37, [](Programa&) { return true; },
     [](Programa& p) {
       // The condition is constant, so the counters' service is called on each run that gets as
       // far as this last step, whatever was read.
       ServicioGlobal(Parte<ServiciosParametrosGlobales>(p).CreaContadoresSeries);
     }},
};

}  // namespace

// An error from a condition or an action leaves the loop at once: if step 14 raises, steps 15 to
// 37 are not run, the series counters included.
void PasosTrasLaLectura(Programa& p) {
  for (const PasoGlobal& paso : kPasos) {
    if (paso.Cumple(p)) paso.Haz(p);
  }
}
