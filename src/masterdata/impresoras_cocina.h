#ifndef ZOV_MASTERDATA_IMPRESORAS_COCINA_H_
#define ZOV_MASTERDATA_IMPRESORAS_COCINA_H_

class Programa;

// The kitchen printers' table IMPRESORASCOCINA of the per-computer store
// (Connection2, always an Access file) gets, at every start, each of the
// columns its readers need that an older store lacks, in this order:
// espaciocab integer 0, espaciopie integer 0, ImpresionDirecta bit 0,
// OrdenadorRemoto text(50) "-", PuertoVirtual text(5) "-", Emergencias
// bit 0; a missing column is added and every existing row given the
// default. A column that exists is left as it is, whatever its type, and
// the table's key is never touched.
//
// Errors are ignored statement by statement: a failed column test counts
// as a missing column, a failed statement is skipped, nothing is shown or
// logged, and the step always completes.
void ActualizarImpresorasCocina(Programa& p);

#endif  // ZOV_MASTERDATA_IMPRESORAS_COCINA_H_
