#ifndef ZOV_KITCHEN_COMANDA_COCINA_H_
#define ZOV_KITCHEN_COMANDA_COCINA_H_

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/linea_pedido.h"
#include "salesrules/camarero_papeleta.h"
#include "salesrules/para_llevar.h"

class TrabajoPuerto;
class TrabajoSpooler;
struct AjustesCocinaEstacion;
struct AjustesImpresion;
struct CabeceraMesa;
struct GruposPlatoDatos;
struct TextosImpresora;
namespace platform {
class PagePrinter;
}  // namespace platform

// What a kitchen slip of the table sent prints, taken where the send
// hands the slip to its writer (comanda_hibrido.h, comanda_pagina.h,
// comanda_puerto_venta.h): the place, the take-away and re-send, the
// header and lines of the table the send works on, and the
// settings the slip reads. The table is read, never written; the slip's
// copy of the lines and the page measures are written.
struct ComandaCocina {
  // The place whose lines the slip takes (LugarEnLista).
  std::string lugar;
  ParaLlevarEnvio llevar;
  // The slip is a re-send, titled "REENVIO para " and the place.
  bool reenvio = false;
  // The table sent is the customer orders' one (EsMesaPedidos).
  bool mesa_pedidos = false;
  // The table sent: MesaActual, DefinicionMesaActual, LugarServicio,
  // ComensalesMesa, OperadorMesa, HoraPreparacion; and its lines
  // (LineasMesa, from index 1).
  const CabeceraMesa& mesa;
  const std::vector<LineaPedido>& lineas;
  // The send's copy of the lines (EstadoEnvioCocina::CopiaLineasMesa),
  // which a slip fills from `lineas` before it reads them.
  std::vector<LineaPedido>& copia;
  // The page slip's measures of a wrapped text (TextosImpresora).
  TextosImpresora& textos;
  const AjustesCocinaEstacion& cocina;
  // ImprimirComensales, CocinaCodBarras, TicketCorto, LineasFinTicket.
  const AjustesImpresion& impresion;
  const GruposPlatoDatos& grupos;
  bool pedidos_activos = false;
};

// What a kitchen slip's writer asks of the house as it builds and prints
// the slip: the line store, the look-ups whose failure loses only their
// line, the reports of a slip that did not reach its kitchen, and the
// outputs it prints on. Nothing else of the program is within its reach.
// Each look-up raises what the program's own raises.
class ServiciosComanda {
 public:
  virtual ~ServiciosComanda() = default;

  // The line store marks the line sent (EstaEnCocina: logged and raised
  // when it cannot tell).
  virtual bool EstaEnCocina(const LineaPedido& linea) = 0;
  // The customer order's number of the table (DameNumeroPedidoMesa).
  virtual std::string NumeroPedidoMesa(const std::string& mesa) = 0;
  // The operator's line at the program clock's time.
  virtual LineaCamarero Camarero(const std::string& codigo, FormaCamarero forma) = 0;
  // The line's kitchen text (TextoCocinaLinea) and a modifier's text.
  virtual std::string TextoCocina(const LineaPedido& linea) = 0;
  virtual std::string Calificador(int16_t codigo) = 0;
  // The order number's EAN-13 digits (of a "TA" document); `numero` is
  // left as its numeric value.
  virtual std::string CodigoBarras(std::string& numero) = 0;
  // The printer takes next-course requests
  // (NombreImpresoraEstaEnSiguientesPlatos).
  virtual bool TomaSiguientes(const std::string& impresora) = 0;
  // The order registered in pedidos.csv (ExportaPedidoCsv).
  virtual void ExportaPedido(const std::string& pedido, bool llevar) = 0;

  // A line of the daily log.
  virtual void Registra(const std::string& texto) = 0;
  // `cuerpo` run, an error it raises logged with `prefijo` and dropped;
  // true when it ran through.
  virtual bool ConRegistro(const std::string& prefijo, const std::function<void()>& cuerpo) = 0;
  // A printer that did not get the slip of the table sent, because of
  // `e`: logged and on the message list (kitchen/fallos_cocina.h).
  virtual void AvisaFallo(const std::string& registro, const std::string& impresora,
                          const std::exception& e) = 0;
  // What did not reach the kitchen (kitchen/entregas_cocina.h).
  virtual void LineaNoEntregada(const LineaPedido& linea) = 0;
  virtual void LugarNoEntregado(const std::string& lugar) = 0;

  // A raw job "TICKET" on the printer's queue, and a port's job
  // (ticketprinter/salidas_impresora.h); each raises as the job does.
  virtual std::unique_ptr<TrabajoSpooler> AbreTrabajo(const std::string& impresora) = 0;
  virtual std::unique_ptr<TrabajoPuerto> AbrePuerto(const std::string& puerto) = 0;
  // The installed printer of the name made the current page printer
  // (SeleccionaImpresoraCocina); null when there is none.
  virtual platform::PagePrinter* ImpresoraPagina(const std::string& nombre) = 0;
  // A wait on the program's clock.
  virtual void Espera(int32_t milisegundos) = 0;
};

#endif  // ZOV_KITCHEN_COMANDA_COCINA_H_
