-- The practice's register of outgoing and incoming post, edited row by row in its window.
-- A row carries a date: the window asks for it before it stores a row.
CREATE TABLE iktato (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  IKT_SZAM VARCHAR(20) NULL,
  DATUM DATE NULL,
  JEL VARCHAR(2) NULL,
  HONNAN VARCHAR(100) NULL,
  HOVA VARCHAR(100) NULL,
  TARGY VARCHAR(200) NULL,
  KEY iktato_jel (JEL)
);
