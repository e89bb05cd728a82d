#ifndef ZOV_KITCHEN_INSERCION_AVISO_H_
#define ZOV_KITCHEN_INSERCION_AVISO_H_

// The insert of one kitchen notice (avisococina) as every writer of this
// program makes it: the 28 columns in this order, each value bound.
inline constexpr char kInsertaAvisoCocina[] =
    "INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, Lugarpreparacion, "
    "Operador, fechahora, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, "
    "TipoArticulo, EnviadoDesde, DescripcionMesa, DescripcionLugar, TipoOrden, NLineaActualizar, "
    "CantidadOriginal, NumeroPedido, Estado, Ultimamodificacion, Comensales, ParaLlevar, "
    "articulosponerextras, codigo, impreso) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

#endif  // ZOV_KITCHEN_INSERCION_AVISO_H_
