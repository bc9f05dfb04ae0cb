"""Mano de obra directa (por día, por hora y por mes) y subcontratos."""

from base import B, P, Fijo, filas_familia

# Oficio: valor del día (9 horas). La hora sale del día con un recargo por ser contrato corto.
OFICIOS = [
    ("Jornal", 22000), ("Ayudante de albañil", 23000), ("Ayudante de carpintero", 23000),
    ("Ayudante de electricista", 24000), ("Ayudante de gásfiter", 24000), ("Albañil", 26000),
    ("Albañil de terminaciones", 29000), ("Estucador", 28000), ("Carpintero de obra gruesa", 28000),
    ("Carpintero de terminaciones", 32000), ("Carpintero moldajista", 30000), ("Enfierrador", 30000),
    ("Concretero", 26000), ("Ceramista", 32000), ("Pintor", 28000), ("Yesero", 29000),
    ("Gásfiter", 35000), ("Electricista", 36000), ("Soldador calificado", 42000), ("Soldador", 34000),
    ("Instalador de tabiques", 30000), ("Hojalatero", 31000), ("Techador", 30000),
    ("Instalador de pisos", 31000), ("Instalador de ventanas", 32000), ("Cerrajero", 31000),
    ("Maestro de primera", 33000), ("Maestro de segunda", 27000), ("Capataz", 45000),
    ("Operador de retroexcavadora", 48000), ("Operador de grúa torre", 60000), ("Rigger", 36000),
    ("Chofer de camión", 38000), ("Bodeguero", 25000), ("Jardinero", 24000), ("Topógrafo", 65000),
    ("Alarife", 32000), ("Prevencionista de riesgos (jornada)", 70000), ("Nochero", 22000),
    ("Excavador", 23000), ("Instalador de cubiertas", 30000), ("Pavimentador", 28000),
    ("Mueblista", 34000), ("Instalador de gas", 38000), ("Instalador sanitario", 34000),
    ("Maestro empapelador", 30000),
]
# Oficios que también se contratan por hora (tarifa HH).
POR_HORA = 42
MENSUALES = [("Jefe de obra", 2400000), ("Administrador de obra", 2100000),
             ("Capataz general", 1450000), ("Jornal (contrato mensual)", 650000)]


def mano_obra():
    filas = []
    for oficio, dia in OFICIOS:
        if oficio == "Albañil":
            filas.append(("Albañil", "Días", 26000))
        else:
            filas.append((oficio, "Días", dia))
    for oficio, dia in OFICIOS[:POR_HORA]:
        if oficio == "Albañil":
            filas.append(("Albañil", "HH", 4526))
        else:
            filas.append((oficio, "HH", int(round(dia / 9 * 1.55 / 10.0) * 10)))
    for nombre, mes in MENSUALES:
        filas.append((nombre, "Mes", mes))
    return filas


SUBCONTRATOS = [
    Fijo("Sub cto enfierrador", "Kg", 500),
    Fijo("Sub cto a suma alzada (valor referencial)", "GL", 1),
    B("Kg", 3, P("Sub cto {}", 1, [("armado de malla electrosoldada", 180), ("estructura metálica montada", 2900),
                                   ("corte y doblado de fierro", 150)])),
    B("M2", 46,
      P("Sub cto {} (m2)", 1,
        [("estuco de muros", 6900), ("tabique volcanita", 8900), ("cielo volcanita", 9900), ("pintura látex muros", 2900),
         ("pintura esmalte cielos", 3400), ("cerámica de piso", 7900), ("cerámica de muro", 8900), ("porcelanato", 11900),
         ("piso flotante", 4900), ("alfombra", 2900), ("moldaje losa", 7400), ("moldaje muros", 8900),
         ("albañilería ladrillo", 12900), ("radier", 5900), ("cubierta zinc-alum", 4900), ("impermeabilización losa", 9900),
         ("revestimiento fibrocemento", 6900), ("siding", 7400), ("papel mural", 3400), ("pavimento adoquín", 8900),
         ("sobrelosa", 5400), ("empaste de muros", 2400), ("pintura exterior", 3900), ("aislación techo", 2900),
         ("cielo americano", 6400), ("revestimiento piedra", 19900), ("vitrificado de piso", 4900),
         ("piso vinílico", 4400), ("membrana asfáltica", 7900), ("instalación de pasto", 2900),
         ("tabique metalcon estructural", 12900), ("estructura de techumbre", 14900), ("fachada ventilada", 29900),
         ("muro cortina", 89900), ("pulido de piso", 3900), ("enchape de ladrillo", 16900), ("limpieza de fachada", 1900),
         ("demolición de tabiques", 3400), ("picado de estucos", 2900), ("yeso en muros", 5400),
         ("pintura epóxica de piso", 8900), ("retiro de cerámica", 2400), ("aislación EIFS", 24900),
         ("cerco de malla", 6900), ("pintura de estructuras", 4900), ("techumbre de teja asfáltica", 9900)])),
    B("GL", 19, P("Sub cto {}", 1, [("instalación eléctrica completa", 1890000), ("instalación sanitaria completa", 1690000),
                                    ("instalación de gas", 890000), ("calefacción central", 2290000),
                                    ("corrientes débiles", 690000), ("extracción de baños y cocina", 490000),
                                    ("ascensor (obras civiles)", 1990000), ("paisajismo", 1290000), ("riego automático", 890000),
                                    ("mudanza de faenas", 390000), ("aseo final", 490000), ("topografía", 590000),
                                    ("mecánica de suelos", 890000), ("trámites y certificados", 690000),
                                    ("señalética", 290000), ("red húmeda", 790000), ("red seca", 990000),
                                    ("detección de incendio", 1490000),
                                    ("paneles fotovoltaicos", 1790000)])),
    B("ML", 17, P("Sub cto {} (ml)", 1, [("solera tipo A", 4900), ("canal de aguas lluvias", 3900), ("bajada de aguas lluvias", 3400),
                                         ("cornisa", 2900), ("guardapolvo", 1490), ("cerco de madera", 12900),
                                         ("cerco de malla", 8900), ("baranda metálica", 24900), ("pasamanos", 14900),
                                         ("red de alcantarillado", 9900), ("red de agua potable", 7900), ("zanja para ductos", 5900),
                                         ("sello de juntas", 2400), ("canalización eléctrica", 4400), ("muro de contención", 89900),
                                         ("cierre perimetral", 29900), ("cumbrera y forros", 3900)])),
    B("Días", 3, P("Sub cto {} (día)", 1, [("camión pluma", 290000), ("retroexcavadora con operador", 320000),
                                           ("cuadrilla de aseo", 120000)])),
    B("M3", 6, P("Sub cto {} (m3)", 1, [("excavación a máquina", 4900), ("excavación manual", 14900), ("relleno compactado", 8900),
                                        ("hormigonado con bomba", 12900), ("retiro de escombros", 9900), ("demolición de hormigón", 39900)])),
    B("C/U", 3, P("Sub cto {}", 1, [("instalación de puerta", 24900), ("instalación de ventana", 19900),
                                    ("instalación de artefacto sanitario", 14900)])),
    B("Pto", 3, P("Sub cto {} (punto)", 1, [("punto eléctrico", 24900), ("punto de agua", 29900), ("punto de desagüe", 27900)])),
]


def subcontratos():
    return filas_familia("SubContratos", SUBCONTRATOS)
