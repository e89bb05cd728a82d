#include "devices/cobro_tarjeta.h"

#include <exception>
#include <vector>

#include "config/ajustes_locales.h"
#include "config/pago_tarjetas.h"
#include "core/dialogos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/sesion_venta.h"
#include "devices/ajustes_tarjeta.h"
#include "devices/carpetas_dispositivos.h"
#include "devices/documentos_tratados.h"
#include "devices/estado_dispositivos.h"
#include "devices/frm_tarjetas_vuviz.h"
#include "devices/recibo_tarjeta.h"
#include "devices/registro_tarjeta.h"
#include "platform/regional.h"
#include "salesrules/documento_impresion.h"

namespace {

std::string SinSeparadores(const std::string& importe) {
  std::string centimos;
  for (char c : importe) {
    if (c != ',' && c != '.') centimos += c;
  }
  return centimos;
}

double ImporteDeTexto(const std::string& texto) {
  const std::string limpio = platform::Trim(texto);
  return limpio.empty() || !platform::IsNumeric(limpio) ? 0 : platform::CDbl(limpio);
}

// Whether the reply in hand accepted the operation. An accepted reply for
// another operation or amount than asked is accepted all the same: the
// terminal has moved that money, and only a record of it lets the till
// square up; the log tells what was asked.
bool Aceptada(Programa& p, const std::string& letra, const std::string& centimos) {
  const std::vector<std::string>& r = p.Parte<EstadoTarjeta>().RespuestaTarjeta;
  if (CodigoResultadoTarjeta(p) != "000") return false;
  if (r.size() < 22 || platform::UCase(platform::Trim(r[1])) != letra ||
      ImporteDeTexto(r[10]) != ImporteDeTexto(centimos)) {
    EscribeLog(p, "Respuesta del terminal que no es la pedida: " + letra + " " + centimos +
                      " aceptada " + (r.size() > 1 ? platform::Trim(r[1]) : std::string()) + " " +
                      (r.size() > 10 ? platform::Trim(r[10]) : std::string()));
  }
  return true;
}

std::string OperacionTcp(Programa& p, const std::string& letra, const std::string& importe,
                         const std::string& referencia, const std::string& documento) {
  const std::string centimos = SinSeparadores(importe);
  // The terminal's address, port and codes only from the settings file:
  // a pinpad result read since may have put others in CamposTarjeta.
  CargaAjustesTarjeta(p);
  std::vector<std::string>& campos = p.Parte<EstadoTarjeta>().CamposTarjeta;
  campos[2] = letra;
  campos[4] = centimos;
  campos[5] = referencia;
  p.Parte<AnfitrionDialogos>().MuestraModal(kFrmTarjetasVuviz);
  EstadoNucleo& n = p.Nucleo();
  const bool aceptada = Aceptada(p, letra, centimos);
  n.TipoMensaje = 1;
  n.TextoMensaje = aceptada ? "" : TextoFalloTarjeta(p);
  if (!aceptada) {
    ImprimeFalloTarjeta(p);
    if (letra == "V") AgregaMensajeLista(p);
    return "FALLO";
  }
  GrabaVentaTarjeta(p, referencia, documento);
  if (letra == "V") {
    SesionVenta& s = p.Parte<SesionVenta>();
    std::string& titular = p.Parte<DocumentoImpresion>().NombreTitularTarjeta;
    s.PagoTarjetaSinClienteVacio();
    if (titular.empty()) titular = " ";
    GrabaMovimientoTarjeta(p, s.ClienteMesa(), "VENTA PAY", ImporteDeTexto(importe), titular,
                           documento);
  } else {
    GrabaMovimientoTarjeta(p, "0", "DEVOLUCION PAY", ImporteDeTexto(importe), "", documento);
  }
  ImprimeReciboTarjeta(p);
  return "OK";
}

}  // namespace

bool EnviaCobroPinpad(Programa& p, const std::string& importe, const std::string& documento) {
  if (!p.Parte<EstadoPagoTarjetas>().PagoTarjetasActivo) return true;
  try {
    EstadoNucleo& n = p.Nucleo();
    n.TextoMensaje = "Enviando datos al pinpad..." + importe;
    AgregaMensajeLista(p);
    EscribeLog(p, "Enviando datos al pinpad..." + importe);
    const double valor = platform::CDbl(importe);
    const std::string centimos = platform::CStr(valor * 100);
    if (valor != 0) {
      if (valor < 0) {
        EscribeLog(p, "Pasamos importe negativo a la tarjeta. Raro raro");
        EscribeLog(p, documento);
      }
      const std::string& carpeta = p.Parte<AjustesDispositivos>().TarjetaRuta;
      AseguraCarpeta(p, carpeta);
      // Whole or not at all: a pinpad program that finds the request empty
      // or half written would charge nothing, and the sale be undone.
      if (!EscribePeticionEntera(p, RutaEn(carpeta, "V" + documento + ".txt"), {centimos}))
        return false;
      p.Parte<EstadoTarjeta>().Pedidos[documento].push_back(centimos);
    }
    AnotaDocumentoTratado(p, documento);
    return true;
  } catch (const std::exception& e) {
    EscribeLog(p, "EnviaCobroPinpad " + DescripcionError(e));
    return false;
  }
}

std::string VentaTarjetaTcp(Programa& p, const std::string& importe, const std::string& referencia,
                            const std::string& documento) {
  return OperacionTcp(p, "V", importe, referencia, documento);
}

std::string DevolucionTarjetaTcp(Programa& p, const std::string& importe,
                                 const std::string& referencia, const std::string& documento) {
  return OperacionTcp(p, "D", importe, referencia, documento);
}
