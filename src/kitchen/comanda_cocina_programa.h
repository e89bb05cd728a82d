#ifndef ZOV_KITCHEN_COMANDA_COCINA_PROGRAMA_H_
#define ZOV_KITCHEN_COMANDA_COCINA_PROGRAMA_H_

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "kitchen/comanda_cocina.h"

class Programa;
struct MesaEnCurso;

// The slip of the table `m` the send works on for the place `lugar`, with
// the program's settings, as the send hands them to a slip's writer.
ComandaCocina ComandaCocinaDe(Programa& p, const MesaEnCurso& m, const std::string& lugar,
                              const ParaLlevarEnvio& llevar, bool reenvio);

// The line of the table `m` is marked sent in the line store, asked of the
// program (EnviadaCocina).
bool EnviadaCocina(Programa& p, const MesaEnCurso& m, const LineaPedido& linea);

// A kitchen slip's requests answered by the running program, for the
// table `m` the send works on: the line store is asked about its lines,
// and a failure or an undelivered place is reported as its own.
class ServiciosComandaPrograma final : public ServiciosComanda {
 public:
  ServiciosComandaPrograma(Programa& p, const MesaEnCurso& m) : p_(p), m_(m) {}

  bool EstaEnCocina(const LineaPedido& linea) override;
  std::string NumeroPedidoMesa(const std::string& mesa) override;
  LineaCamarero Camarero(const std::string& codigo, FormaCamarero forma) override;
  std::string TextoCocina(const LineaPedido& linea) override;
  std::string Calificador(int16_t codigo) override;
  std::string CodigoBarras(std::string& numero) override;
  bool TomaSiguientes(const std::string& impresora) override;
  void ExportaPedido(const std::string& pedido, bool llevar) override;
  void Registra(const std::string& texto) override;
  bool ConRegistro(const std::string& prefijo, const std::function<void()>& cuerpo) override;
  void AvisaFallo(const std::string& registro, const std::string& impresora,
                  const std::exception& e) override;
  void LineaNoEntregada(const LineaPedido& linea) override;
  void LugarNoEntregado(const std::string& lugar) override;
  std::unique_ptr<TrabajoSpooler> AbreTrabajo(const std::string& impresora) override;
  std::unique_ptr<TrabajoPuerto> AbrePuerto(const std::string& puerto) override;
  platform::PagePrinter* ImpresoraPagina(const std::string& nombre) override;
  void Espera(int32_t milisegundos) override;

 private:
  Programa& p_;
  const MesaEnCurso& m_;
};

#endif  // ZOV_KITCHEN_COMANDA_COCINA_PROGRAMA_H_
