-- Postcodes, citizenships and identity-document types read by the enrolment and ambulant
-- dialogs (and the visit sheet's payment category).
-- SAMPLE DATA ONLY: a handful of rows so the program can be tried; a practice loads the full
-- tables from its master-data dump.

CREATE TABLE Iranyitoszam (
  Irszam CHAR(4) NOT NULL,
  Varos VARCHAR(60) NOT NULL,
  KEY iranyitoszam_irszam (Irszam)
);

INSERT INTO Iranyitoszam (Irszam, Varos) VALUES
  ('1011', 'Budapest'), ('1052', 'Budapest'), ('1113', 'Budapest'), ('1114', 'Budapest'),
  ('1115', 'Budapest'), ('1116', 'Budapest'), ('1117', 'Budapest'), ('1118', 'Budapest'),
  ('1119', 'Budapest'), ('2400', 'Dunaújváros'), ('3300', 'Eger'),
  ('4024', 'Debrecen'), ('6720', 'Szeged'), ('7622', 'Pécs'), ('8200', 'Veszprém'),
  ('9021', 'Győr'), ('9700', 'Szombathely');

CREATE TABLE Allampolgarsag (
  AllampolgarsagID CHAR(3) NOT NULL,
  Allam VARCHAR(60) NOT NULL,
  terkat CHAR(2) NULL,                  -- payment category of a visit, empty: the sheet's own
  PRIMARY KEY (AllampolgarsagID)
);

INSERT INTO Allampolgarsag (AllampolgarsagID, Allam, terkat) VALUES
  ('HUN', 'Magyarország', NULL), ('AUT', 'Ausztria', '0E'), ('DEU', 'Németország', '0E'),
  ('ROU', 'Románia', '0E'), ('SVK', 'Szlovákia', '0E'), ('HRV', 'Horvátország', '0E'),
  ('SRB', 'Szerbia', '03'), ('UKR', 'Ukrajna', '0H'), ('USA', 'Amerikai Egyesült Államok', '04'),
  ('XXX', 'Hontalan', '02');

CREATE TABLE szem_azontip (
  Szem_azon CHAR(1) NOT NULL,
  Megnevezes VARCHAR(80) NOT NULL,
  PRIMARY KEY (Szem_azon)
);

INSERT INTO szem_azontip (Szem_azon, Megnevezes) VALUES
  ('0', 'Nincs azonosító'), ('1', 'TAJ szám'), ('2', 'Útlevélszám'),
  ('3', 'Külföldi biztosított azonosítója'), ('5', 'Személyazonosító igazolvány száma'),
  ('6', 'Ismeretlen személy'), ('7', 'Újszülött, még nincs TAJ száma'),
  ('8', 'Európai egészségbiztosítási kártya'), ('9', 'Egyéb azonosító');
