/*
 * Connects the kitchen slip writers to the running program. ComandaCocinaDe gathers the data a
 * slip prints, and ServiciosComandaPrograma answers a writer's requests by forwarding them to the
 * program's own functions. Both work on the MesaEnCurso they are given, so look-ups and failure
 * reports concern the table being sent.
 */
#include "kitchen/comanda_cocina_programa.h"

#include "config/ajustes_globales.h"
#include "config/ajustes_locales.h"
#include "config/parametros_locales_pedidos.h"
#include "core/errores.h"
#include "core/programa.h"
#include "core/registro.h"
#include "data/lineas_mesa_lectura.h"
#include "data/mesa_en_curso.h"
#include "kitchen/comanda_puerto_venta.h"
#include "kitchen/entregas_cocina.h"
#include "kitchen/estado_comanda.h"
#include "kitchen/estado_envio.h"
#include "kitchen/fallos_cocina.h"
#include "platform/page_printer.h"
#include "salesrules/busquedas_codigo.h"
#include "salesrules/claves_documento.h"
#include "salesrules/exportaciones.h"
#include "station/comanda_impresora.h"
#include "station/grupos_plato.h"
#include "station/impresion_lotes.h"
#include "station/texto_cocina.h"
#include "station/texto_impresora.h"
#include "ticketprinter/salidas_impresora.h"

// The result holds references to m, its lines and the program's parts, so it must not outlive
// them; the take-away data and PedidosActivos are copies. Values are given by position and must
// follow the field order of ComandaCocina. The copy of the lines is one shared buffer, which each
// slip has to refill.
ComandaCocina ComandaCocinaDe(Programa& p, const MesaEnCurso& m, const std::string& lugar,
                              const ParaLlevarEnvio& llevar, bool reenvio) {
  return ComandaCocina{lugar,
                       llevar,
                       reenvio,
                       EsMesaPedidos(p, m.MesaActual()),
                       m,
                       m.LineasMesa,
                       p.Parte<EstadoEnvioCocina>().CopiaLineasMesa,
                       p.Parte<TextosImpresora>(),
                       p.Parte<AjustesCocinaEstacion>(),
                       p.Parte<AjustesImpresion>(),
                       p.Parte<GruposPlatoDatos>(),
                       p.Parte<AjustesGlobalesDatos>().PedidosActivos};
}

// Lets code without a services object ask the same question. The inner call has two arguments and
// so picks the other overload, not this one.
bool EnviadaCocina(Programa& p, const MesaEnCurso& m, const LineaPedido& linea) {
  ServiciosComandaPrograma servicios(p, m);
  return EnviadaCocina(servicios, linea);
}

bool ServiciosComandaPrograma::EstaEnCocina(const LineaPedido& linea) {
  // The leading :: is needed because the member of the same name hides the free function. The
  // table is passed explicitly, from m_.
  return ::EstaEnCocina(p_, m_.MesaActual(), linea.Nlinea);
}

std::string ServiciosComandaPrograma::NumeroPedidoMesa(const std::string& mesa) {
  return DameNumeroPedidoMesa(p_, mesa);
}

LineaCamarero ServiciosComandaPrograma::Camarero(const std::string& codigo, FormaCamarero forma) {
  return LineaCamareroPapeleta(p_, codigo, forma);
}

std::string ServiciosComandaPrograma::TextoCocina(const LineaPedido& linea) {
  return TextoCocinaLinea(p_, linea);
}

std::string ServiciosComandaPrograma::Calificador(int16_t codigo) {
  return DameDescripcionCalificador(p_, codigo);
}

std::string ServiciosComandaPrograma::CodigoBarras(std::string& numero) {
  // The generator works on the caller's own string, so a writer that still needs the original text
  // must copy it first.
  return GeneraCodigoBarrasDocumento(p_, "T", "A", numero);
}

bool ServiciosComandaPrograma::TomaSiguientes(const std::string& impresora) {
  return NombreImpresoraEstaEnSiguientesPlatos(p_, impresora);
}

void ServiciosComandaPrograma::ExportaPedido(const std::string& pedido, bool llevar) {
  ExportaPedidoCsv(p_, pedido, llevar);
}

void ServiciosComandaPrograma::Registra(const std::string& texto) { EscribeLog(p_, texto); }

bool ServiciosComandaPrograma::ConRegistro(const std::string& prefijo,
                                           const std::function<void()>& cuerpo) {
  return ::ConRegistro(p_, prefijo, cuerpo);
}

void ServiciosComandaPrograma::AvisaFallo(const std::string& registro, const std::string& impresora,
                                          const std::exception& e) {
  // Names the table of m_, so the report is right for the table sent.
  AvisaFalloImpresora(p_, registro, impresora, m_.MesaActual(), e);
}

void ServiciosComandaPrograma::LineaNoEntregada(const LineaPedido& linea) {
  ::LineaNoEntregada(p_, linea);
}

void ServiciosComandaPrograma::LugarNoEntregado(const std::string& lugar) {
  ::LugarNoEntregado(p_, m_, lugar);
}

std::unique_ptr<TrabajoSpooler> ServiciosComandaPrograma::AbreTrabajo(
    const std::string& impresora) {
  // Each call makes a new job that the caller owns; an error in its constructor passes through.
  return std::make_unique<TrabajoSpooler>(p_, impresora);
}

std::unique_ptr<TrabajoPuerto> ServiciosComandaPrograma::AbrePuerto(const std::string& puerto) {
  return std::make_unique<TrabajoPuerto>(p_, puerto);
}

platform::PagePrinter* ServiciosComandaPrograma::ImpresoraPagina(const std::string& nombre) {
  // The :: names the program part, which this method's name would otherwise hide. That part keeps
  // ownership of the printer, so the caller must not delete the pointer, nor keep it past another
  // selection, which may replace the object.
  std::unique_ptr<platform::PagePrinter>& actual = p_.Parte<::ImpresoraPagina>().Actual;
  if (!SeleccionaImpresoraCocina(p_.Impresoras(), nombre, actual)) return nullptr;
  return actual.get();
}

void ServiciosComandaPrograma::Espera(int32_t milisegundos) { p_.Reloj().Sleep(milisegundos); }
