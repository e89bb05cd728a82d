#ifndef ZOV_FISCAL_INSTALACION_H_
#define ZOV_FISCAL_INSTALACION_H_

class Programa;

// Registers the parts of certified invoicing and fills the slots of earlier folders
// that this folder implements. The program's composition root runs it once,
// in building order.
void InstalaFiscal(Programa& p);

#endif  // ZOV_FISCAL_INSTALACION_H_
