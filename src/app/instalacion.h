#ifndef ZOV_APP_INSTALACION_H_
#define ZOV_APP_INSTALACION_H_

class Programa;

// The folders of the program, in building order.
enum class Capa {
  kNucleo,
  kDatos,
  kConfiguracion,
  kMaestros,
  kReglasVenta,
  kArranque,
  kFiscal,
  kImpresoraTicket,
  kEstacion,
  kDispositivos,
  kVentanaVentas,
  kMesas,
  kTeclado,
  kEntrada,
  kCocina,
  kDialogos,
  kComunicaciones,
  kDocumentos,
  kEditor,
  kCobro,
  kAparcados,
  kOrdenes,
};

// The composition root: runs the install function of every folder up to
// hasta, in building order, so each registers its parts and fills the
// slots of earlier folders it implements. main() installs the whole
// program; a folder's tests install it with the folders before it.
void InstalaPrograma(Programa& p, Capa hasta = Capa::kOrdenes);

#endif  // ZOV_APP_INSTALACION_H_
