#include <string>
#include <string_view>

#include "config/adders_globales.h"
#include "core/programa.h"
#include "masterdata/definicion_ticket.h"
#include "platform/error.h"
#include "platform/regional_numbers.h"
#include "platform/regional_text.h"

namespace {

constexpr std::string_view kPrefijoDescuento = ".DTO.";

bool EsLineaDescuento(std::string_view descripcion) {
  return descripcion.substr(0, kPrefijoDescuento.size()) == kPrefijoDescuento;
}

}  // namespace

std::string QuitaPrefijoDescuento(std::string_view descripcion) {
  if (!EsLineaDescuento(descripcion)) return std::string(descripcion);
  const size_t por_ciento = descripcion.find('%');
  if (por_ciento == std::string_view::npos) return platform::Trim(descripcion);
  return platform::Trim(descripcion.substr(por_ciento + 1));
}

double DamePorcentajeDescuento(std::string_view descripcion) {
  if (!EsLineaDescuento(descripcion)) return 0;
  const size_t por_ciento = descripcion.find('%');
  // The old code cut the text before a "%" it did not find: the caller's
  // error handling takes the failure.
  if (por_ciento == std::string_view::npos) platform::Raise(platform::kInvalidProcedureCall);
  const std::string_view numero =
      descripcion.substr(kPrefijoDescuento.size(), por_ciento - kPrefijoDescuento.size());
  return platform::IsNumeric(numero) ? platform::CDbl(numero) : 0;
}

std::string FormateaNumeroDocumento(Programa& p, std::string_view TipoTexto, std::string_view Serie,
                                    std::string_view Numero, bool SerieC) {
  if (p.Parte<AjustesGlobalesAnadidos>().TipoMoneda != "SOL") {
    return std::string(TipoTexto) + ": " + std::string(Serie) + "/" + std::string(Numero);
  }
  // The first letter, not its first byte: a type name may begin with an
  // accented letter. An empty type name leaves the series first.
  return platform::Left(TipoTexto, 1) + (SerieC ? "C" : std::string(Serie)) + "01-" +
         std::string(Numero);
}
