-- Patient register: every person the practice has ever recorded, and the log of register changes.
-- Rows of beteg are never deleted; departure and the deletion of an ambulant patient set TAVOZOTT.

CREATE TABLE beteg (
  betegID INT NOT NULL AUTO_INCREMENT,
  karton INT NULL,                      -- card number of an enrolled patient; 0 or NULL for ambulant rows
  TAJ VARCHAR(25) NULL,                 -- 9 digits, or another identity document of type SZEM_AZON
  SZEM_AZON CHAR(1) NULL,               -- key of Torzsek.szem_azontip; "1" TAJ number
  NEV VARCHAR(100) NULL,                -- family name first
  Szulnev VARCHAR(100) NULL,
  NEM CHAR(1) NULL,                     -- "1" male, "2" female
  SZULDATUM DATE NULL,
  SZULHELY VARCHAR(60) NULL,
  AllampolgarsagID CHAR(3) NULL,
  Irszam VARCHAR(4) NULL,
  CIM VARCHAR(100) NULL,
  TARTCIM VARCHAR(100) NULL,
  TEL VARCHAR(30) NULL,
  Tel2 VARCHAR(30) NULL,
  EMAIL VARCHAR(80) NULL,
  KOZOSSEG VARCHAR(80) NULL,
  Foglalkozas VARCHAR(80) NULL,
  VEDONO VARCHAR(60) NULL,
  ANYALANYN VARCHAR(100) NULL,
  ANYANEV VARCHAR(100) NULL,
  ANYATAJ VARCHAR(9) NULL,
  AnyaAnyja VARCHAR(100) NULL,
  Anyaszulev INT NULL,
  Apanev VARCHAR(100) NULL,
  ApaAnyja VARCHAR(100) NULL,
  ApaTAJ VARCHAR(9) NULL,
  Apaszulev INT NULL,
  ALLERGIA VARCHAR(255) NULL,
  Megjegyzes VARCHAR(255) NULL,
  memo TEXT NULL,
  KGYIG VARCHAR(30) NULL,
  KGYERV DATE NULL,
  JOGSIERV DATE NULL,
  VESZELY INT NULL,                     -- at-risk category of a child, 1 to 15
  Tavolsag INT NULL DEFAULT 0,          -- km, one way
  AMB CHAR(1) NULL,                     -- "A" ambulant; empty or NULL enrolled
  TAVOZOTT TINYINT(1) NOT NULL DEFAULT 0,
  BEDATUM DATE NULL,
  Beoka INT NULL,                       -- 6 transfer, 5 first registration
  KIDATUM DATE NULL,
  TAVOKA CHAR(1) NULL,                  -- "1" to "4"
  FLAG TINYINT(1) NOT NULL DEFAULT 0,
  OJOTERES CHAR(1) NULL,
  OJOTEDAT DATE NULL,
  PRIMARY KEY (betegID),
  -- The picker and the look-ups search and sort by these; the lists filter by state.
  KEY beteg_nev (NEV),
  KEY beteg_taj (TAJ),
  KEY beteg_szuldatum (SZULDATUM),
  KEY beteg_karton (karton),
  KEY beteg_allapot (TAVOZOTT, AMB)
);

CREATE TABLE jelent (
  id INT NOT NULL AUTO_INCREMENT,
  Karton INT NULL,
  JDATUM DATE NULL,
  JVALT CHAR(1) NULL,                   -- "Á" transfer, "B" first registration, "K" departure
  JNEV VARCHAR(100) NULL,
  JTAJ VARCHAR(25) NULL,
  VALT_OK CHAR(1) NULL,
  EL_ORVOS VARCHAR(10) NULL,
  EL_KARTON VARCHAR(10) NULL,
  PRIMARY KEY (id)
);
