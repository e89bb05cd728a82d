#include "cobro/transaccion_cobro.h"

#include <exception>
#include <utility>

#include "cobro/datos_cobro.h"
#include "config/ajustes_locales.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/entorno_datos.h"
#include "data/lineas_mesa_sql.h"
#include "data/sesion_venta.h"
#include "fiscal/cierre_fiscal.h"
#include "fiscal/numeracion_documentos.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/regional_dates.h"
#include "ticketprinter/cajon_impresora.h"

namespace {

using platform::Variant;

inline const ComandoAlmacenado kVentaGrabada{
    "VentaGrabada", "SELECT COUNT(*) AS Cuantas FROM VentasSinZeta WHERE Documento = ?", 1};

// The whole reset of a collected table's header, in one statement.
inline const ComandoAlmacenado kMesaCobrada{
    "MesaCobrada",
    "UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ?, "
    "Fecha = ?, Hora = ?, Prepago = ?, Cliente = ?, Descuento = ?, NPedido = ?, Modificado = ?, "
    "DesactivaIva = ? WHERE nMesa = ?",
    1};

}  // namespace

TransaccionCobro::TransaccionCobro(Programa& p) : p_(p) {
  DE(p_).Connection1().BeginTrans();
  abierta_ = true;
  p_.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = true;
}

TransaccionCobro::~TransaccionCobro() {
  if (!abierta_) return;
  p_.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = false;
  try {
    DE(p_).Connection1().RollbackTrans();
    EscribeLog(p_, "Cobro deshecho");
  } catch (const std::exception& e) {
    EscribeLog(p_, "Cobro deshecho. Pero :" + DescripcionError(e));
  }
  // The rollback gave the counter lock back as it was before; the
  // holding this program kept of it is gone with it.
  try {
    SueltaBloqueo(p_);
  } catch (const std::exception&) {
  }
}

void TransaccionCobro::Despues(std::function<void()> efecto) {
  efectos_.push_back(std::move(efecto));
}

void TransaccionCobro::DespuesConPrograma(std::function<void(Programa&)> efecto) {
  Programa& p = p_;
  Despues([&p, efecto = std::move(efecto)] { efecto(p); });
}

void TransaccionCobro::AntesDeConfirmar(std::function<void(Programa&)> prepara,
                                        std::function<void(Programa&)> deshace) {
  preparaciones_.emplace_back(std::move(prepara), std::move(deshace));
}

void TransaccionCobro::CierreFiscal(const std::string& codigo) {
  if (codigo.empty() || (codigo[0] != 'T' && codigo[0] != 'F')) return;
  if (!RegistraCierreFiscal(p_, codigo)) {
    throw platform::Error(platform::kApplicationDefined,
                          "Documento " + codigo + " sin registro fiscal");
  }
  Programa& p = p_;
  Despues([&p, codigo] { DeclaraCierreFiscal(p, codigo); });
}

void TransaccionCobro::Confirma() {
  platform::Connection& c = DE(p_).Connection1();
  // The preparations begun, the one that raised too.
  size_t preparadas = 0;
  try {
    while (preparadas < preparaciones_.size()) preparaciones_[preparadas++].first(p_);
    c.CommitTrans();
  } catch (const std::exception& e) {
    EscribeLog(p_, "Cobro no confirmado " + DescripcionError(e));
    // A request prepared for a sale that is not recorded never goes out.
    for (size_t i = 0; i < preparadas; ++i) {
      IgnoraError([&] { preparaciones_[i].second(p_); });
    }
    throw;  // the destructor rolls back what is left of it
  }
  abierta_ = false;
  p_.Parte<EstadoNumeracionDocumentos>().TransaccionTicketBaiAbierta = false;
  std::vector<std::function<void()>> efectos = std::move(efectos_);
  efectos_.clear();
  for (const std::function<void()>& efecto : efectos) {
    try {
      efecto();
    } catch (const std::exception& e) {
      EscribeLog(p_, "Tras el cobro " + DescripcionError(e));
    }
  }
  // A drawer no ticket's job took opens alone.
  EntregaCajon(p_);
}

void ReseteaMesaCobrada(Programa& p, const DatosCobro& d, const std::string& mesa) {
  DataEnvironment1& de = d.de;
  const Variant no = ValorColumna(p, "0", TipoColumna::kBit);
  const Variant operador(d.s.OperadorMesa());
  const platform::DateTime ahora = d.reloj.Now();
  // The values are those the closing after the commit writes (CierraMesa),
  // bound alike, so that it finds each one in place and commits nothing.
  de.Ejecuta(kMesaCobrada, {no, Variant("0"), Variant("1"), operador, no,
                            Variant(platform::FormatDate(ahora, "dd/mm/yy")),
                            Variant(platform::FormatDate(ahora, "hh:mm")), no, Variant("0"),
                            NumeroParametro(p, "0"), Variant("0"), no, no, Variant(mesa)});
}

bool VentaGrabada(Programa& p, const std::string& codigo) {
  DataEnvironment1& de = DE(p);
  de.Ejecuta(kVentaGrabada, {Variant(codigo)});
  platform::Recordset& rs = de.Rs(kVentaGrabada.Nombre);
  const bool hay = !rs.Eof() && rs.Field("Cuantas").AsDouble() > 0;
  rs.Close();
  return hay;
}
