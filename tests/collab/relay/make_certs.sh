#!/usr/bin/env bash
# Makes throwaway certificates for one test run in the folder given: a root authority (ca.pem),
# intermediates, and relay certificates with their chains (<name>.chain.pem, <name>.key):
#   localhost   for localhost and 127.0.0.1, signed by the root
#   inter2      the same names, two intermediates below the root
#   inter3      the same names, three intermediates below the root
#   othername   for another host only
#   expired     for localhost, expired
#   selfsigned  for localhost, signed by itself
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
export OPENSSL_CONF=/dev/null

cat > ca.cnf <<'CNF'
[ ca ]
default_ca = local
[ local ]
dir = .
database = index.txt
new_certs_dir = .
serial = serial
default_md = sha256
policy = any
copy_extensions = copy
unique_subject = no
[ any ]
commonName = supplied
[ authority ]
basicConstraints = critical,CA:true
keyUsage = critical,keyCertSign,cRLSign
[ server ]
basicConstraints = critical,CA:false
keyUsage = critical,digitalSignature,keyEncipherment
extendedKeyUsage = serverAuth
CNF
: > index.txt
echo 1000 > serial

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$1.key" 2>/dev/null; }
request() { openssl req -new -key "$1.key" -subj "/CN=$2" ${3:+-addext "subjectAltName=$3"} -out "$1.csr" 2>/dev/null; }
sign() {  # name issuer extensions [start end]
  local dates=(-days 2)
  [ $# -ge 5 ] && dates=(-startdate "$4" -enddate "$5")
  openssl ca -batch -config ca.cnf -cert "$2.pem" -keyfile "$2.key" -extensions "$3" "${dates[@]}" \
    -in "$1.csr" -out "$1.pem" -notext 2>/dev/null
}

key ca
openssl req -new -x509 -key ca.key -subj "/CN=Korvel Test Root" -days 2 -addext "basicConstraints=critical,CA:true" \
  -addext "keyUsage=critical,keyCertSign,cRLSign" -out ca.pem 2>/dev/null
parent=ca
for i in 1 2 3; do
  key "int$i"; request "int$i" "Korvel Test Intermediate $i"; sign "int$i" "$parent" authority
  parent="int$i"
done

names="DNS:localhost,IP:127.0.0.1"
leaf() {  # name issuer san [start end]
  key "$1"; request "$1" "$1" "$3"; sign "$1" "$2" server "${@:4}"
}
leaf localhost ca "$names"; cp localhost.pem localhost.chain.pem
leaf inter2 int2 "$names"; cat inter2.pem int2.pem int1.pem > inter2.chain.pem
leaf inter3 int3 "$names"; cat inter3.pem int3.pem int2.pem int1.pem > inter3.chain.pem
leaf othername ca "DNS:other.example"; cp othername.pem othername.chain.pem
leaf expired ca "$names" 20200101000000Z 20200102000000Z; cp expired.pem expired.chain.pem
key selfsigned
openssl req -new -x509 -key selfsigned.key -subj "/CN=localhost" -days 2 -addext "subjectAltName=$names" \
  -out selfsigned.chain.pem 2>/dev/null
