-- Medication and prescriptions: learned drug-diagnosis pairs, permanent medications, magistral
-- recipes, public-healthcare applications and narcotics notices. (The stored prescriptions,
-- recept, are with the visit tables.)

-- Which diagnosis was used with which drug, most frequent first in the suggestions.
CREATE TABLE bno_ttt (
  id INT NOT NULL AUTO_INCREMENT,
  ttt VARCHAR(20) NULL,                 -- product code; empty for a bath
  bno VARCHAR(5) NULL,
  gyakorisag INT NOT NULL DEFAULT 0,
  PRIMARY KEY (id),
  UNIQUE KEY bno_ttt_pair (ttt, bno)    -- one counter a pair
);

-- A patient's permanent medications.
CREATE TABLE allgyogy (
  ID INT NOT NULL AUTO_INCREMENT,
  betegID INT NULL,
  FAJTA INT NULL,                       -- 0 bath, 1 drug or raw material, 2 formula, 3 medical aid, 4 magistral
  GYNEV VARCHAR(100) NULL,
  TTT VARCHAR(20) NULL,                 -- "maginev" for a magistral recipe
  BNO VARCHAR(5) NULL,
  SIGNAT VARCHAR(255) NULL,
  adagegyseg VARCHAR(30) NULL,
  hanyszor DOUBLE NULL,                 -- doses a day
  mennyi DOUBLE NULL,                   -- amount per dose
  MENNY INT NULL,                       -- packages per prescription
  EGYSEG VARCHAR(30) NULL,              -- "Scat. orig. No.", "Amp. orig. No.", "FoNo Dos. No.", "No."
  HANYHAVI INT NULL,                    -- months of supply, 1 to 3
  JOGCIM VARCHAR(10) NULL,              -- "Ált", "Kgy", "Eü100", "Emelt", "Üzemi", "Egyedi"
  JAVKELT DATE NULL,
  JAVERV INT NULL,                      -- months, as entered
  JAVPECSET VARCHAR(10) NULL,
  JAVDAT DATE NULL,
  Javnaplo VARCHAR(20) NULL,
  PRINTELNI TINYINT(1) NOT NULL DEFAULT 0,
  PRINTMENNY INT NULL,
  PRINTHAVI INT NULL,
  ellatva DATE NULL,
  PRIMARY KEY (ID),
  KEY allgyogy_beteg (betegID, GYNEV)
);

-- The practice's magistral recipes: up to ten ingredients with unit, quantity and code. The
-- quantity columns of ingredients 9 and 10 are spelled with a double N.
CREATE TABLE magi (
  ID INT NOT NULL AUTO_INCREMENT,
  MAGINEVE VARCHAR(100) NULL,
  ANYAG1 VARCHAR(100) NULL, ANYAG1DIM VARCHAR(20) NULL, ANYAG1MENY VARCHAR(9) NULL, ANYAG1TTT VARCHAR(9) NULL,
  ANYAG2 VARCHAR(100) NULL, ANYAG2DIM VARCHAR(20) NULL, ANYAG2MENY VARCHAR(9) NULL, ANYAG2TTT VARCHAR(9) NULL,
  ANYAG3 VARCHAR(100) NULL, ANYAG3DIM VARCHAR(20) NULL, ANYAG3MENY VARCHAR(9) NULL, ANYAG3TTT VARCHAR(9) NULL,
  ANYAG4 VARCHAR(100) NULL, ANYAG4DIM VARCHAR(20) NULL, ANYAG4MENY VARCHAR(9) NULL, ANYAG4TTT VARCHAR(9) NULL,
  ANYAG5 VARCHAR(100) NULL, ANYAG5DIM VARCHAR(20) NULL, ANYAG5MENY VARCHAR(9) NULL, ANYAG5TTT VARCHAR(9) NULL,
  ANYAG6 VARCHAR(100) NULL, ANYAG6DIM VARCHAR(20) NULL, ANYAG6MENY VARCHAR(9) NULL, ANYAG6TTT VARCHAR(9) NULL,
  ANYAG7 VARCHAR(100) NULL, ANYAG7DIM VARCHAR(20) NULL, ANYAG7MENY VARCHAR(9) NULL, ANYAG7TTT VARCHAR(9) NULL,
  ANYAG8 VARCHAR(100) NULL, ANYAG8DIM VARCHAR(20) NULL, ANYAG8MENY VARCHAR(9) NULL, ANYAG8TTT VARCHAR(9) NULL,
  ANYAG9 VARCHAR(100) NULL, ANYAG9DIM VARCHAR(20) NULL, ANYAG9MENNY VARCHAR(9) NULL, ANYAG9TTT VARCHAR(9) NULL,
  ANYAG10 VARCHAR(100) NULL, ANYAG10DIM VARCHAR(20) NULL, ANYAG10MENNY VARCHAR(9) NULL, ANYAG10TTT VARCHAR(9) NULL,
  SIGNATURA VARCHAR(255) NULL,
  BNO VARCHAR(5) NULL,
  PRIMARY KEY (ID),
  KEY magi_nev (MAGINEVE)
);

-- Public-healthcare application: the drugs a patient takes monthly...
CREATE TABLE kgy (
  ID INT NOT NULL AUTO_INCREMENT,
  betegID INT NULL,
  ATC VARCHAR(7) NULL,                  -- "V06" for formulas
  HATOANYAG VARCHAR(255) NULL,
  FORMA VARCHAR(40) NULL,
  TTT VARCHAR(20) NULL,
  GYNEV VARCHAR(150) NULL,              -- drug name with pack size
  JEL VARCHAR(3) NULL,                  -- prescribability code
  BNO VARCHAR(5) NULL,
  MENNYISEG VARCHAR(40) NULL,           -- daily quantity of active substance
  NAPIADAG VARCHAR(320) NULL,           -- daily dosage: doses, unit and the signa
  SZAKORVOS VARCHAR(10) NULL,           -- recommending specialist's stamp
  MEGJEGYZES VARCHAR(100) NULL,
  PRIMARY KEY (ID),
  KEY kgy_beteg (betegID)
);

-- ...and the medical aids.
CREATE TABLE kgy_gyse (
  ID INT NOT NULL AUTO_INCREMENT,
  betegID INT NULL,
  ISOKOD VARCHAR(13) NULL,
  MEGNEVEZES VARCHAR(100) NULL,
  BNO VARCHAR(5) NULL,
  MENNYISEG VARCHAR(40) NULL,           -- monthly quantity
  SZAKORVOS VARCHAR(10) NULL,
  MEGJEGYZES VARCHAR(100) NULL,
  PRIMARY KEY (ID),
  KEY kgy_gyse_beteg (betegID)
);

-- Notices to the pharmacy of a controlled substance, numbered per year.
CREATE TABLE kabszer (
  ID INT NOT NULL AUTO_INCREMENT,
  betegID INT NULL,
  TAJ VARCHAR(25) NULL,
  EV VARCHAR(4) NULL,                   -- two-digit year
  SORSZAM INT NULL,                     -- serial within EV
  GYAZON CHAR(1) NULL,                  -- drug identifier letter
  KODSZAM VARCHAR(20) NULL,             -- card-letter-year-serial
  ELSODAT DATE NULL,
  GYOGYSZER VARCHAR(100) NULL,
  ADAGOLAS VARCHAR(80) NULL,
  GYAKORISAG VARCHAR(80) NULL,
  RENDELTM VARCHAR(80) NULL,
  GYOGYSZERT VARCHAR(80) NULL,
  KORABBI1 VARCHAR(14) NULL, KORABBI2 VARCHAR(14) NULL, KORABBI3 VARCHAR(14) NULL,
  KORABBI4 VARCHAR(14) NULL, KORABBI5 VARCHAR(14) NULL, KORABBI6 VARCHAR(14) NULL,
  ERVENY1 CHAR(1) NULL, ERVENY2 CHAR(1) NULL, ERVENY3 CHAR(1) NULL,
  ERVENY4 CHAR(1) NULL, ERVENY5 CHAR(1) NULL, ERVENY6 CHAR(1) NULL,
  PRIMARY KEY (ID),
  UNIQUE KEY kabszer_ev (EV, SORSZAM),     -- a serial is given once a year
  KEY kabszer_beteg (betegID)
);
