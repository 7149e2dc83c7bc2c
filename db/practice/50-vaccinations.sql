-- Vaccinations given, one row per dose, written by the vaccination entry and deleted by the
-- vaccination card; the master-card printout and the monthly insurer reports read them.
CREATE TABLE oltasok (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  kotelezo TINYINT(1) NOT NULL DEFAULT 0,   -- a mandatory dose of the childhood schedule
  eletkorkod INT NULL,                      -- mandatory doses: Torzsek.oltaskorok.eletkorkod
  datum DATE NULL,                          -- day the vaccine was given
  oltoanyag VARCHAR(60) NULL,               -- vaccine as typed or chosen (olto_anyag.Termeknev)
  gyariszam VARCHAR(30) NULL,               -- batch number
  oltoorvos VARCHAR(5) NULL,                -- stamp number of the vaccinating doctor
  oltasbeadasModja VARCHAR(10) NULL,        -- Torzsek.oltasmod.kod
  oltasbeadasHelye VARCHAR(10) NULL,        -- Torzsek.oltashely.kod
  OENO VARCHAR(10) NULL,                    -- procedure code the monthly report gives the dose
  Ingyenes TINYINT(1) NULL,                 -- optional doses: publicly funded
  indikacioAzon VARCHAR(10) NULL,           -- free optional doses: Torzsek.oltasindikacio
  PRIMARY KEY (id),
  KEY oltasok_beteg (betegID, datum)
);

-- The batch number last stored for each vaccine product, offered for the next dose.
CREATE TABLE oltas_gysz (
  idOltoanyag INT NOT NULL,                 -- Torzsek.olto_anyag.idOltoanyag
  utolso_gysz VARCHAR(30) NULL,
  PRIMARY KEY (idOltoanyag)
);
