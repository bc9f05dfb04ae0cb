"""Biblioteca de partidas modelo: nombres por capítulo, unidades y precios unitarios."""

import unicodedata

from base import P, rng, redondear_precio

CODIGOS_FALTANTES = {224, 238, 290, 376, 565, 626, 673, 722, 830, 898, 949, 1019}
FIJAS = {
    1: ("Acarreo Carretilla A 10 Mts", "M3", 11823),
    296: ("Enfierradura acero A63-42H", "Kg", 1158),
    544: ("Mortero de 200 Kg cem / M3", "M3", 74309),
    1293: ("Protección de tuberías bajo tránsito (encamisado)", "Ml", 67672),
}
# Unidad: (filas generadas, nombres que se repiten)
CUOTAS = {"M2": (432, 15), "C/U": (319, 10), "ML": (143, 5), "M3": (113, 3), "GL": (70, 2), "Ml": (55, 0),
          "Kg": (39, 0), "Un": (30, 0), "Pto": (25, 0), "m2": (20, 0), "Gl": (12, 0), "Jgo": (8, 0),
          "Mes": (6, 0), "m3": (5, 0)}

ELEMENTOS = [("fundaciones", 1), ("sobrecimientos", 1.05), ("cadenas", 1.12), ("pilares", 1.15), ("vigas", 1.15),
             ("losas", 1.08), ("muros", 1.1), ("escaleras", 1.25)]
GRADOS = [("G05", 0.8), ("G10", 0.85), ("G15", 0.9), ("G20", 0.95), ("G25", 1), ("G30", 1.06), ("G35", 1.13)]

PATRONES = {
    "M2": [
        P("Moldaje {} en {}", 16500, [("de madera", 1), ("metálico", 1.2), ("de terciado fenólico", 1.1)], ELEMENTOS),
        P("Albañilería de {} {}", 29000,
          [("ladrillo fiscal", 1), ("ladrillo princesa", 0.95), ("ladrillo titán", 1.05), ("ladrillo titán reforzado", 1.12),
           ("bloque de hormigón", 0.9), ("ladrillo santiago", 1), ("ladrillo gran titán", 1.1)],
          [("e=14 cm", 1), ("e=15 cm", 1.04), ("e=19 cm", 1.2), ("armada", 1.15)]),
        P("Estuco {} en {}", 9800, [("de cemento", 1), ("hidrófugo", 1.15), ("monocapa", 1.6), ("de yeso", 0.8)],
          [("muros interiores", 1), ("muros exteriores", 1.18), ("cielos", 1.25), ("antepechos", 1.3), ("vigas y pilares", 1.35)]),
        P("Pintura {} en {}", 4200,
          [("látex 2 manos", 1), ("esmalte al agua 2 manos", 1.2), ("óleo opaco", 1.3), ("anticorrosiva 2 manos", 1.25),
           ("epóxica", 2.2), ("intumescente", 4.5), ("siliconada", 1.4)],
          [("muros interiores", 1), ("muros exteriores", 1.15), ("cielos", 1.12), ("estructuras metálicas", 1.4),
           ("puertas", 1.5), ("rejas", 1.6)]),
        P("Revestimiento {} en {}", 21000,
          [("cerámico", 1), ("porcelanato", 1.5), ("de piedra pizarra", 1.7), ("de fibrocemento", 0.9),
           ("de madera machihembrada", 1.3), ("de siding", 1.05), ("de papel mural", 0.6), ("vinílico", 0.85)],
          [("muros de baño", 1), ("muros de cocina", 1), ("fachada", 1.2), ("muros interiores", 0.95)]),
        P("Pavimento {} {}", 19000,
          [("cerámico", 1), ("porcelanato", 1.55), ("flotante", 0.85), ("vinílico", 0.8), ("de baldosa microvibrada", 0.95),
           ("de adoquín", 1.05), ("de alfombra", 0.75), ("de madera", 2), ("de hormigón pulido", 0.9)],
          [("en recintos húmedos", 1.05), ("en recintos secos", 1), ("exterior", 1.1), ("en terrazas", 1.12)]),
        P("Tabique {} {}", 26000,
          [("metalcon con yeso-cartón", 1), ("de madera con yeso-cartón", 0.9), ("metalcon con fibrocemento", 1.1),
           ("de volcanita RH", 1.1), ("acústico", 1.4)],
          [("1 cara", 0.7), ("2 caras", 1), ("con aislación", 1.2)]),
        P("Cielo {} {}", 14000,
          [("de yeso-cartón", 1), ("americano", 0.9), ("de lambriz de pino", 1.1), ("de volcanita RH", 1.15),
           ("de fibrocemento", 1.05)],
          [("sobre estructura metálica", 1.1), ("sobre estructura de madera", 1), ("con aislación", 1.25)]),
        P("Cubierta {} {}", 15500,
          [("de zinc-alum acanalado", 1), ("de zinc-alum 5V", 1.05), ("de teja asfáltica", 1.3), ("de fibrocemento", 0.95),
           ("de policarbonato", 1.2), ("de panel sándwich", 2.2), ("de teja de arcilla", 2)],
          [("sobre costaneras de pino", 1), ("sobre costaneras metálicas", 1.1), ("incluye fieltro", 1.05)]),
        P("Impermeabilización de {} con {}", 11000,
          [("losas", 1), ("muros de subterráneo", 1.15), ("terrazas", 1.1), ("jardineras", 1.2), ("baños", 0.9)],
          [("membrana asfáltica", 1), ("membrana cementicia", 0.85), ("membrana de poliuretano", 1.2),
           ("pintura asfáltica", 0.55)]),
        P("Radier {} {}", 15000, [("de hormigón", 1), ("armado", 1.25), ("afinado", 1.1)],
          [("e=8 cm", 0.85), ("e=10 cm", 1), ("e=12 cm", 1.15), ("e=15 cm", 1.35)]),
        P("{} de {}", 2900, [("Limpieza y despeje", 1), ("Escarpe", 1.2), ("Demolición", 3.5), ("Retiro", 2.2)],
          [("terreno", 0.4), ("pavimentos", 1.5), ("radieres", 1.7), ("tabiques", 1.2), ("cielos", 1), ("cubiertas", 1.3),
           ("revestimientos", 1.1)]),
        P("Aislación térmica {} {}", 6500, [("lana de vidrio", 1), ("lana mineral", 1.2), ("poliestireno expandido", 0.9),
                                            ("poliuretano proyectado", 2)],
          [("50 mm en techumbre", 1), ("80 mm en techumbre", 1.3), ("100 mm en techumbre", 1.55), ("en muros", 0.95)]),
        P("Ventana de {} {}", 65000, [("aluminio corredera", 1), ("aluminio proyectante", 1.15), ("PVC termopanel", 1.9),
                                      ("aluminio termopanel", 1.6), ("madera", 1.4)],
          [("con cristal 4 mm", 1), ("con cristal laminado", 1.25)]),
        P("Empaste {}", 3900, [("de muros interiores", 1), ("de cielos", 1.15), ("y lijado de tabiques", 1.05),
                               ("de muros exteriores", 1.2)]),
        P("Malla {} en {}", 3400, [("ACMA C-92", 1), ("ACMA C-139", 1.3), ("ACMA C-188", 1.65)],
          [("radier", 1), ("sobrelosa", 1.05), ("muros", 1.15)]),
        P("Piso {} {}", 22000, [("industrial", 1), ("de goma", 1.6), ("deportivo", 2.1), ("técnico elevado", 4)],
          [("allanado", 1), ("endurecido", 1.15)]),
        P("Sobrelosa {}", 11000, [("e=3 cm", 0.8), ("e=5 cm", 1), ("liviana", 1.1), ("con malla", 1.15)]),
        P("Fachada {}", 45000, [("ventilada", 1), ("EIFS", 0.8), ("de muro cortina", 3)]),
        P("Enchape de {} en {}", 28000, [("ladrillo", 1), ("piedra", 1.4), ("cerámica símil ladrillo", 0.8), ("madera", 1.1)],
          [("fachada", 1.1), ("muros interiores", 1), ("pilares", 1.2)]),
        P("Losa de hormigón armado {}", 52000, [("e=10 cm", 0.8), ("e=12 cm", 0.9), ("e=15 cm", 1), ("e=18 cm", 1.15),
                                                ("e=20 cm", 1.25)]),
        P("Muro de {} {}", 68000, [("hormigón armado", 1), ("albañilería armada", 0.7), ("contención", 1.3)],
          [("e=15 cm", 0.85), ("e=20 cm", 1), ("e=25 cm", 1.2)]),
        P("Papel mural {}", 9500, [("vinílico", 1), ("texturado", 1.2), ("de fibra de vidrio pintado", 1.6), ("infantil", 1.1)]),
        P("Alfombra {} {}", 14000, [("bucle", 1), ("cut pile", 1.2), ("de alto tráfico", 1.4)],
          [("incluye bajoalfombra", 1.15), ("pegada", 1)]),
        P("Vidrio {} {}", 26000, [("incoloro", 1), ("laminado", 1.9), ("templado", 1.7), ("termopanel", 2.4)],
          [("4 mm", 1), ("6 mm", 1.3)]),
        P("Barniz {} en {}", 5200, [("marino", 1), ("de poliuretano", 1.2)],
          [("pisos de madera", 1), ("revestimientos", 1.05), ("puertas", 1.3)]),
        P("Pasto {}", 6500, [("en rollo", 1), ("por semillado", 0.45), ("sintético", 3.2)]),
        P("Enlucido de yeso en {}", 7200, [("muros", 1), ("cielos", 1.2), ("vigas", 1.3)]),
        P("Geotextil {} {}", 2400, [("no tejido 200 g/m2", 1), ("tejido", 1.3)], [("bajo pavimento", 1), ("en drenes", 1.1)]),
        P("Polietileno {} bajo radier", 1100, [("0,2 mm", 1), ("0,1 mm", 0.7), ("doble", 1.8)]),
        P("Terraza de {}", 48000, [("madera", 1), ("deck WPC", 1.3), ("porcelanato", 1.1)]),
        P("Carpeta de {} {}", 2800, [("ripio", 1), ("arena", 0.9)], [("e=5 cm", 1), ("e=10 cm", 1.8)]),
        P("Lucarna de {}", 95000, [("policarbonato", 1), ("vidrio", 1.5)]),
    ],
    "C/U": [
        P("Suministro e instalación de {} {}", 95000,
          [("inodoro", 1), ("lavamanos", 0.7), ("tina", 1.5), ("receptáculo de ducha", 1.1), ("lavaplatos", 0.9),
           ("lavadero", 0.7), ("urinario", 1), ("bidet", 0.9), ("vanitorio", 1.2), ("calefón", 2.5), ("termo eléctrico", 2.2)],
          [("línea económica", 0.8), ("línea estándar", 1), ("línea institucional", 1.25), ("para discapacitados", 1.5)]),
        P("Puerta {} {} incl. marco y quincallería", 78000,
          [("placarol", 1), ("MDF moldeada", 1.2), ("de madera sólida", 2.1), ("metálica", 2.4), ("de aluminio", 3),
           ("corredera de MDF", 1.4), ("cortafuego F-60", 5.5)],
          [("70x200", 1), ("80x200", 1.05), ("90x200", 1.12), ("60x200", 0.95)]),
        P("Punto de {} {}", 24000,
          [("alumbrado", 1), ("enchufe", 1.05), ("enchufe de fuerza", 1.4), ("datos", 1.2), ("televisión", 1.1),
           ("teléfono", 0.9), ("timbre", 0.8), ("agua potable fría", 1.2), ("agua potable caliente", 1.35),
           ("desagüe", 1.15), ("gas", 1.6)],
          [("embutido", 1), ("sobrepuesto", 0.85), ("en tabique", 0.95)]),
        P("Instalación de {} {}", 45000,
          [("caldera mural", 3.5), ("medidor de agua", 1.2), ("tablero eléctrico", 3), ("extractor de baño", 0.6),
           ("campana de cocina", 0.9), ("encimera", 0.8), ("horno empotrado", 0.9), ("radiador", 1.3),
           ("luminaria de emergencia", 0.5), ("extintor", 0.4), ("espejo", 0.6), ("accesorios de baño (juego)", 0.8)],
          [("estándar", 1), ("con materiales", 1.5)]),
        P("Cámara de {} {}", 120000, [("inspección domiciliaria", 1), ("inspección pública", 2), ("válvula", 0.9),
                                      ("registro eléctrico", 0.5), ("aguas lluvias", 0.8)],
          [("de albañilería", 1), ("prefabricada", 1.1), ("de hormigón", 1.2)]),
        P("Mueble {} {}", 150000, [("base de cocina", 1), ("mural de cocina", 0.7), ("de closet", 1.3), ("de baño", 0.8),
                                   ("de lavadero", 0.6)],
          [("de melamina", 1), ("de MDF lacado", 1.5)]),
        P("Árbol {} en bolsa {}", 16000, [("nativo", 1), ("ornamental", 0.9), ("frutal", 0.8)],
          [("1,5 m", 1), ("2,5 m", 1.9)]),
        P("Luminaria {} {}", 35000, [("LED embutida", 1), ("LED sobrepuesta", 0.9), ("de exterior", 1.5), ("de calle", 6),
                                     ("de emergencia", 0.8)],
          [("instalada", 1), ("con canalización", 1.35)]),
        P("{} {}", 42000, [("Escaño de hormigón", 4.5), ("Basurero urbano", 3), ("Bolardo", 1.5), ("Bicicletero", 3.5),
                           ("Señalética vertical", 2.2), ("Tope de estacionamiento", 0.9), ("Grifo de incendio", 16)],
          [("instalado", 1), ("incluye fundación", 1.2)]),
        P("Ventana {} {}", 42000, [("aluminio corredera", 1), ("aluminio proyectante", 1.1), ("PVC abatible", 1.9),
                                   ("aluminio fija", 0.8)],
          [("50x50", 0.5), ("60x60", 0.65), ("80x100", 1), ("100x100", 1.2), ("120x100", 1.4), ("150x120", 1.9),
           ("200x120", 2.5)]),
        P("Extintor {} {}", 28000, [("PQS", 1), ("CO2", 2.4)], [("4 kg", 0.8), ("6 kg", 1), ("10 kg", 1.5)]),
        P("Tapa de {} {}", 22000, [("cámara", 1), ("registro", 0.7)], [("60x60", 1.2), ("50x50", 1), ("40x40", 0.8)]),
        P("Portón {} {}", 480000, [("de fierro batiente", 1), ("corredizo metálico", 1.2), ("de madera", 0.8)],
          [("3,0 m", 1), ("4,0 m", 1.3), ("5,0 m", 1.6)]),
        P("Reja {} {}", 65000, [("de fierro", 1), ("de acero galvanizado", 1.3)],
          [("para ventana 100x100", 1), ("para ventana 120x120", 1.3), ("de antejardín", 2.8)]),
        P("Closet {} {}", 160000, [("de melamina", 1), ("con puertas correderas", 1.4), ("de MDF", 1.2)],
          [("1,0 m", 1), ("1,5 m", 1.4), ("2,0 m", 1.8)]),
        P("Cubierta de {} {}", 120000, [("granito", 1), ("cuarzo", 1.7), ("postformada", 0.35), ("acero inoxidable", 1.2)],
          [("para cocina 1,5 m", 1), ("para cocina 2,0 m", 1.3), ("para baño 0,8 m", 0.55)]),
        P("Escalera {} {}", 850000, [("de madera", 1), ("metálica", 1.3), ("caracol metálica", 1.6)],
          [("recta", 1), ("con descanso", 1.35)]),
        P("Medidor de {} {}", 85000, [("agua potable", 1), ("gas", 1.3), ("energía", 1.1)], [("instalado", 1), ("con nicho", 1.5)]),
        P("Tablero eléctrico {} {}", 180000, [("de distribución", 1), ("de alumbrado", 0.9), ("de fuerza", 1.4), ("general", 1.8)],
          [("6 circuitos", 0.7), ("12 circuitos", 1), ("24 circuitos", 1.6)]),
        P("Base de {} {}", 45000, [("poste", 1), ("bolardo", 0.6), ("luminaria", 1.1), ("pilar", 0.9)],
          [("hormigón 40x40", 1), ("hormigón 60x60", 1.7)]),
        P("Dado de hormigón {}", 18000, [("30x30x40", 0.6), ("40x40x60", 1), ("50x50x80", 1.7), ("60x60x100", 2.6)]),
        P("Poste {} {}", 120000, [("de hormigón", 1), ("metálico", 1.3), ("de madera impregnada", 0.5)],
          [("3 m", 0.5), ("6 m", 1), ("9 m", 1.7)]),
        P("Espejo {} {}", 38000, [("biselado", 1), ("con marco de aluminio", 1.2)], [("60x80", 1), ("80x100", 1.4), ("120x100", 1.9)]),
        P("Sumidero {} {}", 140000, [("de aguas lluvias", 1), ("de calzada", 1.4), ("de patio", 0.5)],
          [("con rejilla", 1), ("con tapa", 0.9)]),
        P("Estanque de agua {}", 280000, [("1.000 l", 1), ("2.000 l", 1.6), ("5.000 l", 3.1), ("10.000 l", 5.5)]),
    ],
    "ML": [
        P("Solera {} {}", 14500, [("tipo A", 1), ("tipo C", 0.75), ("zarpa", 1.3)], [("recta", 1), ("curva", 1.15)]),
        P("Cierro {} {}", 32000, [("de malla galvanizada", 1), ("de madera", 1.1), ("de placa de hormigón", 1.3),
                                  ("de fierro", 2.2), ("de albañilería", 2.5)],
          [("h=1,8 m", 1), ("h=2,0 m", 1.12), ("h=2,4 m", 1.3)]),
        P("Red de {} {} {}", 9000, [("alcantarillado PVC", 1.2), ("agua potable PPR", 0.8), ("agua potable HDPE", 0.9),
                                    ("aguas lluvias PVC", 1)],
          [("110 mm", 1.3), ("75 mm", 1), ("50 mm", 0.8), ("32 mm", 0.6), ("25 mm", 0.55), ("20 mm", 0.5)],
          [("enterrada", 1.4), ("en tabique", 1)]),
        P("Canal de aguas lluvias {}", 12000, [("zinc-alum", 1), ("PVC", 0.9), ("de cobre", 3)]),
        P("Bajada de aguas lluvias {}", 9500, [("zinc-alum", 1), ("PVC", 0.85), ("de cobre", 3.2)]),
        P("Guardapolvo {}", 4200, [("de pino", 1), ("de MDF", 0.9), ("cerámico", 1.2), ("de PVC", 0.8), ("de madera nativa", 1.8)]),
        P("Cornisa {}", 4600, [("de pino", 1), ("de poliestireno", 0.8), ("de yeso", 1.3), ("de MDF", 0.9)]),
        P("Baranda {} {}", 65000, [("metálica", 1), ("de acero inoxidable", 2), ("de madera", 0.9), ("de vidrio templado", 2.8)],
          [("de escalera", 1.1), ("de balcón", 1)]),
        P("Alimentador eléctrico {}", 14000, [("3 x 2,5 mm2", 1), ("3 x 4 mm2", 1.3), ("4 x 6 mm2", 1.8), ("4 x 10 mm2", 2.5),
                                              ("4 x 16 mm2", 3.4)]),
        P("Zanja {} {}", 11000, [("para ductos eléctricos", 1), ("para red de agua", 1.05), ("para alcantarillado", 1.4)],
          [("a mano", 1.3), ("a máquina", 0.7)]),
        P("{} de {}", 6000, [("Sello de junta", 1), ("Junta de dilatación", 2.5), ("Cortagotera", 0.9)],
          [("losa", 1), ("pavimento", 0.9), ("fachada", 1.2)]),
        P("Cadena {} {}", 28000, [("de hormigón armado", 1), ("de amarre", 0.9)], [("20 x 20 cm", 1), ("20 x 30 cm", 1.3)]),
        P("Viga de {} {}", 45000, [("madera laminada", 1), ("acero", 1.5)], [("para techumbre", 1), ("para entrepiso", 1.2)]),
        P("Canaleta {}", 35000, [("de hormigón con rejilla", 1), ("de aguas lluvias de piso", 0.9), ("de acero galvanizado", 1.6)]),
        P("Pasamanos {} {}", 28000, [("de madera", 1), ("de acero inoxidable", 2.1), ("metálico", 1.3)],
          [("en muro", 1), ("sobre baranda", 0.9)]),
        P("Tubería de drenaje {}", 9500, [("100 mm", 1), ("110 mm con geotextil", 1.3), ("160 mm", 1.7), ("200 mm", 2.4)]),
        P("Dintel {} {}", 26000, [("de hormigón armado", 1), ("metálico", 1.4)], [("en vanos de puerta", 1), ("en vanos de ventana", 1.1)]),
        P("Alero {}", 24000, [("de madera", 1), ("de fibrocemento", 0.9), ("de zinc-alum", 0.8)]),
        P("Forro {}", 8500, [("de cumbrera", 1), ("lateral", 0.9), ("de muro", 1.1)]),
    ],
    "M3": [
        P("Hormigón {} en {}", 120000, GRADOS, ELEMENTOS + [("radier", 0.95), ("emplantillado", 0.85)]),
        P("Excavación {} {}", 9500, [("manual", 1.8), ("a máquina", 0.5), ("en roca", 4)],
          [("en zanjas", 1), ("para fundaciones", 1.05), ("masiva", 0.8)]),
        P("Relleno {} {}", 13000, [("con material de excavación", 0.6), ("con estabilizado", 1), ("con arena", 1.1),
                                   ("con ripio", 1.05)],
          [("compactado mecánicamente", 1), ("compactado a mano", 1.2)]),
        P("Retiro de {} {}", 14000, [("excedentes", 1), ("escombros", 1.1)], [("a botadero autorizado", 1), ("en batea", 1.15)]),
        P("Mortero {}", 78000, [("de pega", 1), ("de nivelación", 1.05), ("de reparación", 1.8), ("grout", 2.2)]),
        P("Base {} {}", 18000, [("granular CBR 60", 1), ("estabilizada CBR 80", 1.15)], [("e=15 cm", 1), ("e=20 cm", 1)]),
        P("Demolición de {} {}", 42000, [("hormigón armado", 1.4), ("hormigón simple", 1), ("albañilería", 0.7)],
          [("a mano", 1.5), ("con martillo demoledor", 1), ("con equipo mecanizado", 0.7)]),
        P("Carguío y transporte de {}", 9000, [("tierra", 1), ("escombros", 1.2), ("roca", 1.5), ("material de relleno", 0.9)]),
        P("Sobrecimiento de hormigón {}", 125000, [("G17", 0.95), ("G20", 1)]),
    ],
    "GL": [
        P("{}", 1, [("Instalación de faenas", 2900000), ("Aseo final de obra", 450000), ("Empalme eléctrico", 650000),
                    ("Empalme de agua potable", 480000), ("Unión domiciliaria de alcantarillado", 560000),
                    ("Cierre provisorio", 1800000), ("Trámites y permisos", 850000), ("Planos as-built", 620000),
                    ("Certificados de instalaciones", 380000), ("Letrero de obra", 210000), ("Baños químicos", 320000),
                    ("Bodega y oficina de obra", 1200000), ("Empalme provisorio", 410000), ("Retiro de instalaciones de faena", 540000),
                    ("Limpieza de terreno", 390000), ("Trazado y niveles", 280000), ("Ensayos de laboratorio", 650000),
                    ("Mecánica de suelos", 950000), ("Topografía", 520000), ("Proyecto de cálculo", 1500000),
                    ("Calefacción central", 6800000), ("Instalación eléctrica", 4200000), ("Instalación sanitaria", 3900000),
                    ("Instalación de gas", 1600000), ("Corrientes débiles", 980000), ("Paisajismo", 2300000),
                    ("Riego automático", 1400000), ("Red húmeda", 1700000), ("Red seca", 1900000),
                    ("Detección de incendio", 2600000), ("Sistema de extracción", 1250000), ("Ascensor", 28000000),
                    ("Señalética", 390000), ("Juegos infantiles", 3200000), ("Obras de arte", 1100000),
                    ("Mantención de obra", 460000), ("Seguridad y vigilancia", 1300000), ("Consumos de obra", 740000),
                    ("Protecciones", 310000), ("Prevención de riesgos", 880000), ("Empalme de gas", 520000),
                    ("Habilitación de bodega", 380000), ("Reparación de veredas", 640000), ("Libro de obra y carpeta técnica", 120000),
                    ("Pruebas de instalaciones", 290000), ("Puesta en marcha de equipos", 450000)]),
        P("{} {}", 1, [("Instalación de", 1), ("Mantención de", 0.4), ("Retiro de", 0.3)],
          [("equipos de climatización", 2200000), ("paneles solares", 3600000), ("portón automático", 980000),
           ("citofonía", 540000), ("cámaras de seguridad", 1150000), ("cerco eléctrico", 760000),
           ("bomba de agua", 690000), ("estanque de agua", 820000)]),
    ],
    "Ml": [
        P("Tubería {} {} {}", 8000, [("PVC sanitario", 1.1), ("PVC hidráulico", 0.8), ("HDPE", 1), ("de cobre", 1.6),
                                     ("PPR", 0.85), ("de acero galvanizado", 1.9)],
          [("20 mm", 0.6), ("32 mm", 0.8), ("50 mm", 1), ("75 mm", 1.3), ("110 mm", 1.7), ("160 mm", 2.4)],
          [("bajo radier", 1.2), ("en shaft", 1)]),
        P("Ducto {} {}", 12000, [("de extracción galvanizado", 1), ("de ventilación PVC", 0.6), ("de basura", 4)],
          [("Ø 100 mm", 0.8), ("Ø 150 mm", 1), ("Ø 200 mm", 1.3)]),
    ],
    "Kg": [
        P("Enfierradura {} en {}", 1150, [("A63-42H", 1), ("A44-28H", 0.95), ("A630-420H", 1.02)], ELEMENTOS),
        P("Estructura metálica {}", 3900, [("de techumbre", 1), ("de escalera", 1.3), ("de marquesina", 1.2),
                                           ("de entrepiso", 1.05), ("de pilares y vigas", 1.1), ("de cerchas", 1.15),
                                           ("galvanizada en caliente", 1.4), ("de barandas", 1.5)]),
        P("{} de acero {}", 2600, [("Anclajes", 1.3), ("Insertos", 1.2), ("Placas de apoyo", 1)],
          [("A270ES", 1), ("A36", 1.05), ("galvanizados", 1.35)]),
    ],
    "Un": [
        P("{} {}", 1, [("Ventana", 1), ("Ventanal", 1.8), ("Puerta ventana", 1.6)],
          [("aluminio 100 x 100", 89000), ("aluminio 120 x 100", 104000), ("aluminio 150 x 120", 139000),
           ("PVC 100 x 100", 169000), ("PVC 120 x 120", 199000), ("aluminio 60 x 60", 59000), ("aluminio 200 x 210", 249000),
           ("PVC 150 x 210", 289000), ("aluminio 50 x 50", 49000), ("madera 100 x 100", 139000)]),
    ],
    "Pto": [
        P("Punto {} {}", 26000, [("eléctrico", 1), ("de corrientes débiles", 1.1), ("sanitario", 1.2), ("de gas", 1.5),
                                 ("de calefacción", 1.8)],
          [("de alumbrado", 1), ("de enchufe", 1.05), ("de agua fría", 1.1), ("de agua caliente", 1.2), ("de desagüe", 1.15)]),
    ],
    "m2": [
        P("{} {}", 1, [("Limpieza de", 1), ("Hidrolavado de", 1.3), ("Sellado de", 2.2), ("Barnizado de", 2.6)],
          [("fachadas", 1900), ("pavimentos", 1500), ("cubiertas", 2100), ("muros de ladrillo", 2400),
           ("pisos de madera", 3100)]),
    ],
    "Gl": [
        P("{} {}", 1, [("Gastos de", 1), ("Proyecto de", 1.8)],
          [("aprobación municipal", 650000), ("arquitectura", 1900000), ("especialidades", 1400000),
           ("eficiencia energética", 780000), ("accesibilidad universal", 520000), ("seguridad contra incendio", 890000)]),
    ],
    "Jgo": [
        P("Juego de {}", 1, [("accesorios de baño", 45000), ("manillas", 18000), ("bisagras", 9000), ("cerraduras", 36000),
                             ("quincallería de ventana", 24000), ("tiradores de mueble", 12000), ("llaves de paso", 21000),
                             ("griferías de cocina", 69000)]),
    ],
    "Mes": [
        P("{}", 1, [("Arriendo de andamios", 480000), ("Arriendo de contenedor", 190000), ("Arriendo de grúa torre", 5800000),
                    ("Arriendo de baños químicos", 95000), ("Arriendo de alzaprimas", 390000), ("Arriendo de moldajes", 1200000)]),
    ],
    "m3": [
        P("{}", 1, [("Hormigón de relleno H5", 78000), ("Hormigón ciclópeo", 69000), ("Emplantillado de hormigón", 82000),
                    ("Hormigón proyectado", 145000), ("Mortero de relleno fluido", 88000)]),
    ],
}


def plegado(texto):
    d = unicodedata.normalize("NFD", texto.lower())
    return "".join(c for c in d if not ("\u0300" <= c <= "\u036f"))


def generar():
    # Las partidas semilla no pueden chocar con la biblioteca: se cargan aparte en ella.
    from semilla import SEMILLA
    usados = {plegado(n) for n, _, _ in FIJAS.values()} | {plegado(s["nombre"]) for s in SEMILLA}
    entradas = []
    for unidad, (n, repetidos) in CUOTAS.items():
        unicos = n - repetidos
        iteradores = [p.combinaciones() for p in PATRONES[unidad]]
        vivos = list(range(len(iteradores)))
        propias = []
        while len(propias) < unicos:
            if not vivos:
                raise SystemExit(f"Faltan partidas modelo en {unidad}: {len(propias)} de {unicos}")
            for i in list(vivos):
                if len(propias) >= unicos:
                    break
                try:
                    nombre, precio = next(iteradores[i])
                except StopIteration:
                    vivos.remove(i)
                    continue
                if plegado(nombre) in usados:
                    continue
                usados.add(plegado(nombre))
                r = rng("partida|" + nombre)
                propias.append((nombre, unidad, redondear_precio(precio * (1 + r.uniform(-0.07, 0.07)))))
        # Nombres repetidos con otro código: otra variante de precio de la misma partida.
        paso = max(1, len(propias) // (repetidos + 1))
        copias = []
        for k in range(repetidos):
            nombre, u, precio = propias[(k + 1) * paso]
            copias.append((nombre, u, redondear_precio(precio * 1.12)))
        if unidad == "M3" and copias:
            copias[-1] = (copias[0][0], unidad, redondear_precio(copias[0][2] * 1.1))
        entradas.extend(propias + copias)

    entradas.sort(key=lambda e: (plegado(e[0]), e[2]))
    codigos = [c for c in range(1, 1294) if c not in CODIGOS_FALTANTES]
    libres = [c for c in codigos if c not in FIJAS]
    assert len(libres) == len(entradas), (len(libres), len(entradas))
    filas = {c: e for c, e in zip(libres, entradas)}
    filas.update(FIJAS)
    return [(c,) + filas[c] for c in codigos]
