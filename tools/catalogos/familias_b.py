"""Familias de materiales y equipos: de "Cemento" a "Llaves de paso, de bola y angulares"."""

from base import B, P, Fijo

PULG = [("1/2\"", 1.0), ("3/4\"", 1.45), ("1\"", 2.1), ("1 1/4\"", 3.2), ("1 1/2\"", 4.1),
        ("2\"", 6.0), ("2 1/2\"", 9.5), ("3\"", 13.0), ("4\"", 21.0)]

F = {}

F["Cemento"] = [
    B("Saco", 7, P("{}", 1, [("Cemento corriente saco 25 kg", 4390), ("Cemento alta resistencia saco 25 kg", 4990),
                            ("Cemento corriente saco 42,5 kg", 6890), ("Cemento alta resistencia saco 42,5 kg", 7690),
                            ("Cemento blanco saco 25 kg", 14900), ("Cal hidratada saco 25 kg", 5900),
                            ("Yeso saco 25 kg", 4490)])),
]

F["Ceramicos"] = [
    B("M2", 37, P("Cerámica {} {}", 1,
                  [("piso 33 x 33 tránsito medio", 6900), ("piso 45 x 45 tránsito alto", 8900),
                   ("muro 20 x 30 blanco brillante", 6400), ("muro 25 x 40 decorada", 8900),
                   ("porcelanato 60 x 60 pulido", 16900), ("porcelanato 60 x 120 símil mármol", 28900),
                   ("porcelanato 20 x 120 símil madera", 19900), ("piso exterior antideslizante 40 x 40", 11900),
                   ("mosaico vítreo 30 x 30", 24900), ("gres rústico 30 x 30", 10900),
                   ("piso 50 x 50 rectificada", 12900), ("muro 30 x 60 rectificada", 13900),
                   ("piso 60 x 60 antideslizante", 14900)],
                  [("gris", 1), ("beige", 1), ("blanco", 1.04)])),
]

F["Certificación"] = [
    B("GL", 3, P("{}", 1, [("Certificado de instalación eléctrica (TE1)", 180000),
                          ("Certificado de instalación de gas (TC6)", 150000),
                          ("Certificado de ensayo de hermeticidad de red de gas", 95000)])),
    B("C/U", 2, P("{}", 1, [("Certificado de dotación de agua potable", 120000),
                           ("Certificado de calidad de materiales", 45000)])),
]

F["Cielos falsos"] = [
    B("M2", 5, P("Cielo {} (m2)", 1, [("americano 61 x 61 fibra mineral", 8900), ("americano 61 x 122 fibra mineral", 8400),
                                      ("americano vinílico lavable 61 x 61", 10400), ("de yeso-cartón registrable", 11900),
                                      ("acústico perforado", 22900)])),
    B("Tira", 2, P("Perfil {} para cielo americano 3,66 m", 1, [("T principal", 2900), ("perimetral L", 1500)])),
]

F["Combustibles"] = [
    B("Lt", 6, P("{}", 1, [("Petróleo diésel (litro)", 1090), ("Bencina 93 (litro)", 1290), ("Bencina 95 (litro)", 1340),
                          ("Parafina (litro)", 990), ("Aceite hidráulico (litro)", 4900),
                          ("Aceite 2 tiempos (litro)", 6900)])),
]

F["Covintec"] = [
    B("Pl", 6, P("Panel de malla con núcleo de poliestireno {} 1,22 x 2,44 m", 1,
                 [("50 mm", 28900), ("75 mm", 33900), ("100 mm", 38900), ("50 mm con malla reforzada", 34900),
                  ("75 mm con malla reforzada", 39900), ("100 mm con malla reforzada", 45900)])),
]

F["Diluyentes"] = [
    B("Gal", 3, P("{} galón", 1, [("Diluyente sintético", 12900), ("Aguarrás mineral", 10900), ("Diluyente para laca", 16900)])),
    B("Lt", 3, P("{} (litro)", 1, [("Diluyente epóxico", 7900), ("Diluyente poliuretano", 8900), ("Alcohol desnaturalizado", 3900)])),
]

F["Discos y soldaduras"] = [Fijo("Disco de corte metal 4 1/2\" x 1 mm", "C/U", 990)]

F["Disyuntores y automáticos"] = [
    B("C/U", 31, P("Interruptor automático {} curva C {}", 1,
                   [("1 polo", 3900), ("2 polos", 8900), ("3 polos", 15900)],
                   [("6 A", 1), ("10 A", 1), ("16 A", 1), ("20 A", 1.02), ("25 A", 1.05), ("32 A", 1.12),
                    ("40 A", 1.35), ("50 A", 1.9), ("63 A", 2.2), ("80 A", 3.4), ("100 A", 4.6)])),
]

F["Drenajes"] = [
    B("ML", 4, P("Tubo de drenaje corrugado perforado {} (ml)", 1, [("100 mm", 2900), ("110 mm con geotextil", 4400),
                                                                    ("160 mm", 5900), ("200 mm", 8900)])),
    B("M2", 2, P("{} (m2)", 1, [("Geotextil no tejido 200 g/m2", 1190), ("Lámina drenante de nódulos", 3900)])),
]

F["Ductos eléctricos"] = [Fijo("Bandeja portaconductores galvanizada 100 x 50 mm x 3 m", "Tira", 32900)]

F["Elementos de aseo y limpieza"] = [
    B("C/U", 8, P("{}", 1, [("Escoba de obra", 3900), ("Pala para basura", 2900), ("Bolsa de basura 80 x 110 (paquete 10)", 2400),
                           ("Limpiador ácido para cerámica 1 l", 4900), ("Detergente industrial 5 l", 8900),
                           ("Trapero de algodón", 2900), ("Balde plástico 12 l", 2400), ("Paño multiuso (paquete 5)", 2900)])),
]

F["Elementos de Escritorio"] = [
    B("C/U", 7, P("{}", 1, [("Resma papel carta", 4900), ("Archivador oficio", 2900), ("Libro de obra foliado", 12900),
                           ("Carpeta de planos", 8900), ("Cuaderno de obra", 2400), ("Tinta para impresora", 19900),
                           ("Plumón permanente (caja 12)", 7900)])),
]

F["Elementos Lotto"] = [
    B("C/U", 14, P("{} {}", 1, [("Módulo de cocina base", 69900), ("Módulo de cocina mural", 49900),
                                 ("Mueble de closet modular", 89900), ("Cubierta postformada", 39900),
                                 ("Módulo esquinero", 79900), ("Módulo despensa", 129900), ("Mueble vanitorio modular", 59900)],
                   [("60 cm", 1), ("80 cm", 1.25)])),
]

F["Empalmes eléctricos"] = [
    B("C/U", 43,
      P("Empalme {} {}", 1, [("monofásico aéreo", 189000), ("monofásico subterráneo", 249000),
                             ("trifásico aéreo", 389000), ("trifásico subterráneo", 469000)],
        [("10 A", 1), ("16 A", 1), ("25 A", 1.05), ("32 A", 1.1), ("40 A", 1.2), ("63 A", 1.45)]),
      P("{} para empalme", 1, [("Caja de medidor monofásico", 39900), ("Caja de medidor trifásico", 69900),
                               ("Poste de concreto 7 m", 149000), ("Poste metálico 6 m", 119000),
                               ("Mufa de acometida", 12900), ("Barra de tierra cobrizada 5/8\" x 1,5 m", 14900),
                               ("Cámara de inspección eléctrica", 39900), ("Tapa de cámara eléctrica", 19900),
                               ("Cruceta de fierro galvanizado", 24900), ("Gancho de anclaje", 4900),
                               ("Aislador carrete", 1900), ("Conector de perforación", 2900),
                               ("Mástil galvanizado 2\" x 3 m", 34900), ("Protector de acometida", 8900),
                               ("Abrazadera para poste", 5900), ("Caja de empalme subterráneo", 24900),
                               ("Candado para caja de medidor", 3900), ("Tubo PVC de acometida 32 mm x 3 m", 3900),
                               ("Interruptor general 2 x 25 A", 8900)])),
]

F["Ensayes"] = [
    B("C/U", 27, P("{}", 1,
                   [("Ensayo de compresión de probeta cúbica", 9900), ("Ensayo de compresión de probeta cilíndrica", 11900),
                    ("Ensayo de cono de Abrams", 14900), ("Extracción de testigo de hormigón", 69900),
                    ("Densidad in situ por cono de arena", 29900), ("Densidad nuclear in situ", 24900),
                    ("Proctor modificado", 59900), ("CBR de laboratorio", 89900), ("Granulometría de áridos", 39900),
                    ("Límites de Atterberg", 34900), ("Ensayo de tracción de barra de acero", 29900),
                    ("Ensayo de doblado de barra de acero", 19900), ("Ensayo de adherencia de cerámica", 49900),
                    ("Ensayo de resistencia de mortero", 19900), ("Ensayo de compresión de albañilería", 89900),
                    ("Ensayo de compresión de ladrillo", 39900), ("Ensayo de absorción de ladrillo", 29900),
                    ("Prueba de carga de placa", 389900), ("Ensayo de hermeticidad de alcantarillado", 59900),
                    ("Prueba hidráulica de agua potable", 49900), ("Ensayo de espesor de pintura", 29900),
                    ("Ensayo de soldadura por tintas penetrantes", 69900), ("Ensayo de ultrasonido en soldadura", 119900),
                    ("Esclerometría de hormigón", 24900), ("Ensayo de flexotracción de vigueta", 59900),
                    ("Mecánica de suelos (calicata y informe)", 890000), ("Toma de muestra de hormigón fresco", 19900)])),
]

F["Equipamiento"] = [
    B("C/U", 37, P("{} {}", 1, [("Cocina a gas 4 platos", 189900), ("Refrigerador", 349900), ("Lavadora automática", 289900),
                                 ("Microondas", 79900), ("Casillero metálico 4 puertas", 139900), ("Escritorio de oficina", 119900),
                                 ("Silla de oficina", 69900), ("Estante metálico 5 bandejas", 49900), ("Mesa de comedor", 149900),
                                 ("Pizarra blanca", 39900), ("Lockers plásticos", 89900), ("Extintor PQS 6 kg", 29900),
                                 ("Gabinete de primeros auxilios", 59900)],
                   [("estándar", 1), ("de uso intensivo", 1.35), ("línea institucional", 1.6)])),
]

F["Equipos Sanitarios"] = [Fijo("Planta elevadora de aguas servidas compacta", "C/U", 1890000)]

F["Equipos y Herramientas"] = [
    B("C/U", 115,
      P("{} {}", 1, [("Betonera", 389000), ("Vibrador de inmersión", 289000), ("Placa compactadora", 890000),
                     ("Rodillo compactador vibratorio", 4900000), ("Generador eléctrico", 590000),
                     ("Compresor de aire", 490000), ("Martillo demoledor", 690000), ("Rotomartillo", 149000),
                     ("Esmeril angular", 49000), ("Sierra circular", 89000), ("Ingleteadora", 189000),
                     ("Atornillador inalámbrico", 99000), ("Hidrolavadora", 189000), ("Motosierra", 249000),
                     ("Cortadora de pavimento", 1290000), ("Allanadora de hormigón", 1490000),
                     ("Soldadora al arco", 189000), ("Nivel láser rotativo", 590000), ("Andamio metálico (cuerpo)", 89000),
                     ("Taladro percutor", 79000)],
        [("estándar", 1), ("profesional", 1.45), ("industrial", 2.1), ("tamaño compacto", 0.8),
         ("de alto rendimiento", 2.6), ("de uso liviano", 0.7)])),
]

F["Estabilizado"] = [
    B("M3", 2, P("Estabilizado {} puesto en obra", 1, [("chancado CBR 80", 19900), ("natural CBR 40", 14900)])),
]

F["Ferretería menor"] = [
    B("Kg", 10, P("Clavo {} {}", 1, [("corriente", 1790), ("galvanizado", 2490)],
                  [("1 1/2\"", 1.1), ("2\"", 1.05), ("2 1/2\"", 1), ("3\"", 0.98), ("4\"", 0.96)])),
    B("Caja", 20, P("Tornillo {} {} (caja 100)", 1,
                    [("autoperforante punta broca", 3900), ("volcanita punta fina", 2400), ("roscalata cabeza lenteja", 2900),
                     ("para madera cabeza plana", 2600)],
                    [("6 x 1\"", 1), ("6 x 1 1/4\"", 1.1), ("8 x 1 1/2\"", 1.4), ("8 x 2\"", 1.7), ("10 x 3\"", 2.6)])),
    B("C/U", 121,
      P("{} {}", 1, [("Bisagra de acero", 890), ("Pestillo de embutir", 1490), ("Cerrojo", 2400),
                     ("Picaporte", 1290), ("Escuadra de refuerzo", 490), ("Placa unión plana", 590),
                     ("Argolla de acero", 390), ("Gancho S", 290), ("Cáncamo cerrado", 490),
                     ("Tensor de cable", 1890), ("Grapa de cable", 590), ("Candado de bronce", 4900),
                     ("Cadena galvanizada (metro)", 1990), ("Taco fisher", 90), ("Taco paloma", 290),
                     ("Abrazadera de acero", 490), ("Remache pop (bolsa 50)", 1490), ("Golilla plana (bolsa 50)", 990)],
        [("1\"", 1), ("1 1/2\"", 1.35), ("2\"", 1.8), ("2 1/2\"", 2.1), ("3\"", 2.3), ("4\"", 2.9), ("5\"", 3.5)])),
]

F["Fieltros y Foil"] = [
    B("Rollo", 4, P("{}", 1, [("Fieltro asfáltico 15 lb rollo 40 m2", 22900), ("Fieltro asfáltico 10 lb rollo 40 m2", 17900),
                             ("Foil de aluminio doble cara rollo 50 m2", 59900), ("Barrera de humedad respirable rollo 75 m2", 69900)])),
]

F["Fijaciones"] = [
    B("Kilo", 15, P("Clavo {} {}", 1, [("de techo con golilla", 3490), ("para volcanita", 2990), ("lancero", 1990)],
                  [("1 1/2\"", 1.1), ("2\"", 1.05), ("2 1/2\"", 1), ("3\"", 0.98), ("4\"", 0.96)])),
    B("Caja", 25, P("Anclaje {} {} (caja 50)", 1,
                    [("de expansión", 9900), ("químico cápsula", 39900), ("tipo cuña", 14900), ("para losa hueca", 12900),
                     ("de clavo de impacto", 5900)],
                    [("1/4\"", 1), ("5/16\"", 1.3), ("3/8\"", 1.7), ("1/2\"", 2.5), ("5/8\"", 3.6)])),
    B("C/U", 78, P("{} {}", 1,
                   [("Perno de anclaje", 690), ("Tarugo nylon", 35), ("Tornillo hexagonal para techo", 120),
                    ("Fulminante para fijación a pólvora", 90), ("Clavo para fijación a pólvora", 110),
                    ("Conector de madera", 1490), ("Colgador de vigueta", 1890), ("Ángulo de anclaje", 990),
                    ("Placa dentada", 590), ("Perno coche", 390), ("Hilo roscado 1 m", 1290),
                    ("Tornillo autoperforante con golilla", 90), ("Anclaje para volcanita", 190)],
                   [("3/16\"", 0.8), ("1/4\"", 1), ("5/16\"", 1.25), ("3/8\"", 1.6), ("1/2\"", 2.3), ("5/8\"", 3.4)])),
]

F["Films, polietilenos y membranas"] = [
    B("Rollo", 20, P("{} {}", 1,
                     [("Polietileno negro 0,2 mm", 29900), ("Polietileno transparente 0,1 mm", 18900),
                      ("Membrana asfáltica con aluminio 3 mm", 59900), ("Membrana asfáltica con gravilla 4 mm", 64900),
                      ("Film stretch para embalaje", 12900)],
                     [("rollo 2 x 50 m", 1), ("rollo 3 x 50 m", 1.45), ("rollo 4 x 25 m", 1), ("rollo 1 x 10 m", 0.25)])),
    B("M2", 14, P("{} (m2)", 1,
                  [("Membrana de PVC para cubierta 1,2 mm", 8900), ("Membrana de EPDM 1,1 mm", 11900),
                   ("Membrana líquida de poliuretano", 9900), ("Geomembrana HDPE 1 mm", 4900),
                   ("Geomembrana HDPE 1,5 mm", 6900), ("Barrera de vapor de polietileno", 590),
                   ("Membrana autoadhesiva asfáltica", 7900), ("Membrana TPO 1,5 mm", 13900),
                   ("Lámina impermeable de PVC para piscina", 12900), ("Manto geotextil 150 g/m2", 890),
                   ("Membrana acrílica con malla", 5900), ("Membrana cementicia bicomponente", 6900),
                   ("Lámina antiraíz", 3900), ("Membrana bentonítica", 14900)])),
]

F["Fittings Galvanizado"] = [
    B("C/U", 36, P("{} galvanizado {}", 1,
                   [("Codo 90°", 1200), ("Tee", 1600), ("Copla", 900), ("Unión americana", 3900)],
                   [p for p in PULG])),
]

F["Fittings HDPE"] = [
    B("C/U", 16, P("{} HDPE electrofusión {}", 1, [("Copla", 6900), ("Codo 90°", 9900), ("Tee", 12900), ("Tapa", 5900)],
                   [("63 mm", 1), ("90 mm", 1.7), ("110 mm", 2.4), ("160 mm", 4.6)])),
]

F["Fittings varios en Bronce y Cobre"] = [
    B("C/U", 130, P("{} {}", 1,
                    [("Codo cobre 90° soldar", 590), ("Codo cobre 45° soldar", 690), ("Tee cobre soldar", 890),
                     ("Copla cobre soldar", 390), ("Terminal cobre HE", 1290), ("Terminal cobre HI", 1390),
                     ("Reducción cobre soldar", 790), ("Codo bronce HI", 2400), ("Tee bronce HI", 3100),
                     ("Unión americana bronce", 5900), ("Tapa cobre soldar", 490), ("Curva cobre soldar", 990),
                     ("Niple bronce", 1490), ("Copla bronce HI", 1690), ("Codo cobre HI", 1590)],
                    [("3/8\"", 0.8), ("1/2\"", 1), ("3/4\"", 1.7), ("1\"", 2.8), ("1 1/4\"", 4.6), ("1 1/2\"", 6.2),
                     ("2\"", 9.4), ("2 1/2\"", 15), ("3\"", 21)])),
]

F["Fittings varios en PVC Sanitario e Hidráulico"] = [
    B("C/U", 89,
      P("{} PVC sanitario {}", 1, [("Codo 90°", 990), ("Codo 45°", 890), ("Tee", 1490), ("Yee", 1790),
                                   ("Copla", 590), ("Tapa gorro", 490), ("Reducción", 790), ("Cámara de inspección", 9900),
                                   ("Codo 90° con salida lateral", 1290),
                                   ("Sifón", 2900)],
        [("40 mm", 0.6), ("50 mm", 0.75), ("75 mm", 1), ("110 mm", 1.8), ("160 mm", 4.2)]),
      P("{} PVC hidráulico {}", 1, [("Codo 90° cementar", 190), ("Tee cementar", 260), ("Terminal HE", 220),
                                    ("Terminal HI", 240), ("Unión americana", 1490), ("Tapa", 160)],
        [("20 mm", 1), ("25 mm", 1.4), ("32 mm", 2), ("40 mm", 2.9), ("50 mm", 4.2), ("63 mm", 7.1),
         ("75 mm", 10.2)])),
]

F["Flexit y Arquitac"] = [
    B("C/U", 7, P("{}", 1, [("Flexible de abasto 1/2\" x 30 cm", 2400), ("Flexible de abasto 1/2\" x 40 cm", 2700),
                           ("Flexible de abasto 1/2\" x 50 cm", 2900), ("Flexible de gas 1/2\" x 1 m", 8900),
                           ("Flexible de lavadora 1,5 m", 4900), ("Conector flexible para inodoro", 3400),
                           ("Desagüe flexible extensible", 3900)])),
]

F["FOSAS"] = [
    B("C/U", 7, P("Fosa séptica {} {}", 1, [("de polietileno", 390000), ("prefabricada de hormigón", 490000)],
                  [("1.500 l", 1), ("2.500 l", 1.5), ("3.000 l", 1.8), ("4.500 l", 2.5)])),
]

F["Fragues para ceramicos"] = [
    Fijo("Frague blanco", "kg", 1490),
    Fijo("Fragüe blanco", "Kg", 1590),
    B("Kg", 5, P("Fragüe {} (kg)", 1, [("gris", 1290), ("negro", 1690), ("beige", 1590), ("epóxico", 9900),
                                         ("para porcelanato", 2400)])),
    B("Bolsa", 6, P("Fragüe {} bolsa {}", 1, [("con látex", 2900), ("antihongos", 3400), ("flexible", 3900)],
                    [("1 kg", 1), ("5 kg", 4.3)])),
]

F["Gases"] = [
    B("C/U", 10, P("{}", 1, [("Cilindro gas licuado 15 kg (carga)", 23900), ("Cilindro gas licuado 45 kg (carga)", 69900),
                            ("Cilindro gas licuado 11 kg (carga)", 17900), ("Cilindro gas licuado 5 kg (carga)", 9900),
                            ("Regulador de gas baja presión", 8900), ("Regulador de gas alta presión", 24900),
                            ("Manguera de gas (metro)", 2400), ("Válvula de paso de gas 1/2\"", 6900),
                            ("Detector de fugas de gas", 24900), ("Soplete a gas", 19900)])),
    B("Kg", 4, P("{} (kg)", 1, [("Gas licuado a granel", 1890), ("Propano industrial", 2100),
                                ("Butano", 1990), ("Acetileno", 18900)])),
]

F["Griferia"] = [
    B("C/U", 31, P("{} {}", 1,
                   [("Monomando lavamanos", 39900), ("Monomando lavaplatos", 44900), ("Monomando ducha", 49900),
                    ("Monomando tina-ducha", 64900), ("Llave lavamanos", 19900), ("Llave jardín", 6900),
                    ("Llave lavadero", 14900), ("Ducha teléfono", 14900), ("Barra de ducha", 34900),
                    ("Grifo de cocina con ducha extraíble", 89900), ("Columna de ducha", 119900)],
                   [("cromado", 1), ("negro mate", 1.3), ("línea económica", 0.7)])),
]

F["Grifería temporizada artefactos sanitarios"] = [
    B("C/U", 17, P("{} {}", 1,
                   [("Llave temporizada lavamanos", 44900), ("Llave temporizada ducha", 54900),
                    ("Fluxómetro para inodoro", 129900), ("Fluxómetro para urinario", 89900),
                    ("Llave temporizada empotrada", 69900), ("Llave con sensor infrarrojo", 149900)],
                   [("de sobreponer", 1), ("antivandálica", 1.35), ("línea institucional", 1.15)])),
]

F["Herbaceas Perennes"] = [
    B("C/U", 8, P("{} en maceta", 1, [("Gazania", 1290), ("Lavanda dentata", 1690), ("Salvia", 1490),
                                      ("Margarita", 1290), ("Clavel del aire", 1190), ("Hemerocallis", 1990),
                                      ("Verbena", 1390), ("Dietes", 1790)])),
]

F["Herramientas"] = [
    B("C/U", 50, P("{} {}", 1,
                   [("Pala punta de huevo", 9900), ("Pala cuadrada", 9900), ("Chuzo", 14900), ("Picota", 12900),
                    ("Carretilla", 49900), ("Martillo carpintero", 8900), ("Combo", 14900), ("Platacho", 4900),
                    ("Llana dentada", 5900), ("Nivel de aluminio", 12900), ("Huincha de medir", 6900),
                    ("Serrucho", 9900), ("Alicate", 7900), ("Llave Stilson", 19900), ("Tijera para fierro", 39900),
                    ("Escantillón", 4900), ("Plomo albañil", 3900)],
                   [("estándar", 1), ("profesional", 1.5), ("de uso pesado", 1.9)])),
]

F["Hojalateria y accesorios"] = [
    B("ML", 4, P("{} (ml)", 1, [("Canal de aguas lluvias zinc-alum", 4900), ("Bajada de aguas lluvias zinc-alum 75 mm", 4400),
                                ("Forro de cumbrera zinc-alum", 3900), ("Babeta de zinc-alum", 3400)])),
    B("C/U", 4, P("{}", 1, [("Gancho de canal galvanizado", 790), ("Codo de bajada zinc-alum", 2900),
                           ("Embudo de canal zinc-alum", 4900), ("Tapa de canal zinc-alum", 1490)])),
]

F["Hormigones livianos"] = [
    B("M3", 7, P("Hormigón liviano {}", 1, [("celular 600 kg/m3", 89900), ("celular 800 kg/m3", 92900),
                                            ("con perlas de poliestireno", 99900), ("de relleno para pendientes", 79900),
                                            ("celular 1.000 kg/m3", 95900), ("con arcilla expandida", 119900),
                                            ("aislante para losas", 104900)])),
]


def _hormigones():
    grados = [("G05", 74500), ("G10", 79500), ("G15", 83900), ("G17", 86400), ("G20", 88900), ("G25", 93900),
              ("G30", 99900), ("G35", 106900), ("G40", 115900)]
    colocacion = [("(90%)", 1), ("(80%)", 0.985), ("(95%)", 1.02), ("bombeable", 1.045), ("con aditivo hidrófugo", 1.07),
                  ("con fibra", 1.09)]
    return [
        Fijo("Hormigón Bombeable 20 (80%)", "M3", 68200),
        B("M3", 49, P("Hormigón premezclado {} {}", 1, grados, colocacion), variacion=0.01),
    ]


F["Hormigones premezclados"] = _hormigones()

F["Implementos de seguridad"] = [
    B("Par", 12, P("{} {}", 1, [("Guante de cabritilla", 2900), ("Guante de nitrilo", 1900), ("Guante de soldador", 5900),
                                 ("Zapato de seguridad", 34900), ("Bota de goma con puntera", 19900), ("Protector auditivo de inserción", 490)],
                   [("talla M", 1), ("talla L", 1)])),
    B("C/U", 75, P("{} {}", 1,
                   [("Casco de seguridad", 6900), ("Lente de seguridad", 2400), ("Arnés de cuerpo completo", 49900),
                    ("Cola de seguridad doble con amortiguador", 39900), ("Chaleco reflectante", 3900),
                    ("Protector facial", 8900), ("Mascarilla desechable N95", 1490), ("Respirador medio rostro", 19900),
                    ("Filtro para respirador", 7900), ("Fono auditivo", 9900), ("Cono de señalización 70 cm", 8900),
                    ("Malla faenera naranja (rollo 50 m)", 24900), ("Cinta de peligro (rollo 200 m)", 4900),
                    ("Barbiquejo", 1490), ("Línea de vida retráctil", 149900)],
                   [("estándar", 1), ("con certificación", 1.3), ("alta visibilidad", 1.2), ("para trabajo en altura", 1.6),
                    ("para uso pesado", 1.45)])),
]

F["Implementos deportivos y de entretenimiento"] = [
    B("C/U", 5, P("{}", 1, [("Arco de baby fútbol metálico (par)", 489000), ("Tablero de básquetbol con aro", 389000),
                           ("Juego infantil modular con resbalín para niños", 1890000),
                           ("Columpio doble para niños", 589000), ("Máquina de ejercicios al aire libre", 689000)])),
]

F["Instrumentación"] = [
    B("C/U", 10, P("{}", 1, [("Manómetro 0-10 bar", 9900), ("Termómetro bimetálico", 14900), ("Medidor de agua 1/2\"", 39900),
                            ("Medidor de agua 3/4\"", 54900), ("Medidor de gas G4", 69900), ("Caudalímetro", 189000),
                            ("Hidrómetro", 24900), ("Presostato", 29900), ("Flotador eléctrico", 19900),
                            ("Medidor de energía monofásico", 49900)])),
]

F["Ladrillos"] = [
    B("Unidad", 13, P("Ladrillo {}", 1, [("fiscal", 320), ("princesa", 420), ("titán", 690), ("titán reforzado", 790),
                                         ("gran titán", 890), ("rejilla", 520), ("santiago 7", 590), ("santiago 9", 690),
                                         ("princesa hueco", 460), ("bloque de hormigón 14 x 19 x 39", 890),
                                         ("bloque de hormigón 19 x 19 x 39", 1090), ("refractario", 1490),
                                         ("muralla chonchón", 390)])),
]

F["Lampistería"] = [
    B("C/U", 28, P("{} {}", 1, [("Interruptor 9/12", 1490), ("Interruptor 9/24", 2400), ("Enchufe 10 A", 1590),
                                 ("Enchufe 16 A", 2900), ("Enchufe doble", 2400), ("Placa ciega", 590),
                                 ("Interruptor conmutador", 2900)],
                   [("blanco", 1), ("marfil", 1.05), ("línea modular", 1.6), ("grafito", 1.9)])),
]

F["Lampistería - Iluminación"] = [
    B("C/U", 75, P("{} {}", 1,
                   [("Foco LED embutido", 6900), ("Panel LED 60 x 60", 24900), ("Tubo LED T8", 3900),
                    ("Equipo estanco LED", 19900), ("Proyector LED", 24900), ("Aplique de muro LED", 14900),
                    ("Luminaria de emergencia LED", 12900), ("Ampolleta LED E27", 1990), ("Plafón LED", 9900),
                    ("Luminaria de calle LED", 189000), ("Tortuga LED exterior", 8900), ("Cinta LED (5 m)", 14900),
                    ("Sensor de movimiento", 9900), ("Balizador LED de piso", 19900), ("Lámpara colgante", 29900)],
                   [("luz cálida", 1), ("luz fría", 1), ("luz neutra", 1.02), ("alta potencia", 1.7), ("IP65", 1.35)])),
]

F["Lavaplatos y lavaderos"] = [
    B("C/U", 16, P("{} {}", 1, [("Lavaplatos acero inoxidable 1 taza", 34900), ("Lavaplatos acero inoxidable 2 tazas", 54900),
                                 ("Lavaplatos 1 taza con escurridor", 44900), ("Lavadero de fibra de vidrio", 29900),
                                 ("Lavadero de cemento", 24900), ("Lavaplatos granito compuesto", 119900),
                                 ("Lavadero acero inoxidable", 39900), ("Lavaplatos de sobreponer", 29900)],
                   [("80 cm", 1), ("100 cm", 1.25)])),
]

F["Lijas"] = [
    B("Pl", 12, P("Lija {} grano {} (pliego)", 1, [("al agua", 490), ("para madera", 390), ("para fierro", 590)],
                  [("80", 1), ("120", 1), ("180", 1), ("220", 1)])),
    B("C/U", 6, P("{} grano {}", 1, [("Disco de lija con velcro 5\"", 490), ("Lija en rollo 115 mm x 5 m", 4900),
                                     ("Esponja abrasiva", 1490)], [("80", 1), ("120", 1)])),
]

F["Llaves de paso, de bola y angulares"] = [
    B("C/U", 31, P("{} {}", 1, [("Llave de paso bronce", 5900), ("Llave de bola bronce", 4900),
                                 ("Llave angular cromada", 2900), ("Llave de bola PVC", 2400)],
                   [("1/2\"", 1), ("3/4\"", 1.5), ("1\"", 2.3), ("1 1/4\"", 3.6), ("1 1/2\"", 4.8), ("2\"", 7.2),
                    ("2 1/2\"", 11), ("3\"", 15)])),
]
