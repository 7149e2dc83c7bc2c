-- The practice record, the practice's doctors with their specialist exams, and the nurses.

-- The practice record: one row; every reader takes the first row.
CREATE TABLE praxadat (
  PraxadatID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  MukodtetoNev VARCHAR(100) NULL,
  Mukodtetocim VARCHAR(150) NULL,
  MukodtetoTel VARCHAR(50) NULL,
  Email VARCHAR(100) NULL,
  Mukodkod VARCHAR(20) NULL,
  Megyekod VARCHAR(2) NULL,
  SZOLGKOD VARCHAR(20) NULL,
  ANTSZengszam VARCHAR(50) NULL,
  ANTSZmailcim VARCHAR(100) NULL,
  Orvosnev VARCHAR(100) NULL,
  OrvosPecset VARCHAR(10) NULL,
  -- Login secrets are salted hashes (an older clear value is replaced at its first use).
  Jelszo VARCHAR(200) NULL,
  Helyettes1 VARCHAR(100) NULL,
  Helyettes1Pecset VARCHAR(5) NULL,
  Helyettes1Jelszo VARCHAR(200) NULL,
  Helyettes2 VARCHAR(100) NULL,
  Helyettes2Pecset VARCHAR(5) NULL,
  Helyettes2Jelszo VARCHAR(200) NULL,
  Helyettes3 VARCHAR(100) NULL,
  Helyettes3Pecset VARCHAR(5) NULL,
  Helyettes3Jelszo VARCHAR(200) NULL,
  HelyettDatum DATE NULL,
  Naplokotet CHAR(1) NULL,
  OJOTEusernev VARCHAR(100) NULL,
  OJOTEjelszo VARCHAR(100) NULL,
  EJELusernev VARCHAR(100) NULL,
  EJELjelszo VARCHAR(100) NULL,
  Betegnyilat VARCHAR(1) NULL,
  tajbnoprint TINYINT(1) NOT NULL DEFAULT 0,
  NaptarStartTime TIME NULL,
  NaptarEndTime TIME NULL,
  NaptarInterval INT NULL,
  utolsomentes DATE NULL
);

-- Demo practice. Its login password is "demo", stored here in clear so that the first login
-- replaces it with its hash; change it in the practice data dialog before real use.
INSERT INTO praxadat (MukodtetoNev, Mukodtetocim, MukodtetoTel, Email, Mukodkod, Megyekod,
  SZOLGKOD, ANTSZengszam, Orvosnev, OrvosPecset, Jelszo, Naplokotet, Betegnyilat, tajbnoprint,
  NaptarStartTime, NaptarEndTime, NaptarInterval)
VALUES ('Minta Háziorvosi Bt.', '1011 Budapest, Minta utca 1.', '+36 1 555 0100',
  'rendelo@minta.example', '0000000', '01', '1000000', 'MINTA-0001', 'Dr. Minta Mária', '12345',
  'demo', '1', '0', 0, '08:00:00', '16:00:00', 15);

-- Doctors who work in the practice (a nurse chooses one of them at login).
CREATE TABLE orvosok (
  OrvosID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Pecsetszam VARCHAR(10) NULL,
  Orvosnev VARCHAR(100) NULL,
  KEY orvosok_pecsetszam (Pecsetszam)
);

INSERT INTO orvosok (Pecsetszam, Orvosnev) VALUES ('12345', 'Dr. Minta Mária');

-- Specialist exams of the doctors, copied from Torzsek.Szakvizsgak.
CREATE TABLE user_szak (
  ID INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  pecsetszam VARCHAR(10) NULL,
  szakvizsga VARCHAR(150) NULL,
  szakkod INT NULL,
  KEY user_szak_pecsetszam (pecsetszam)
);

-- Practice nurses with their login passwords (salted hashes).
CREATE TABLE apolok (
  apid INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  nev VARCHAR(100) NULL,
  jelszo VARCHAR(200) NULL
);
