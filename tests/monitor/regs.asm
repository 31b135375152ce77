; regs.asm: REGS.COM makes calls that succeed and calls that fail, and reports the
; registers and flags that each returned (AX BX CX DX SI DI BP SP FLAGS), segments
; aside, so that a run with the monitor can be compared with one without.
%include "testprog.inc"

; snapshot: the call, then its registers and flags into the report.
%macro snapshot 0
        int 21h
        call take_snapshot
%endmacro

main:
        mov si, 1111h
        mov di, 2222h
        mov bp, 3333h
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_r
        snapshot                        ; create
        mov bx, 5
        mov ah, 40h
        mov cx, 10
        mov dx, data
        snapshot                        ; write
        mov ah, 3Eh
        snapshot                        ; close
        mov ax, 3D02h
        mov dx, name_r
        snapshot                        ; open
        mov bx, 5
        mov ah, 3Fh
        mov cx, 20
        mov dx, data
        snapshot                        ; read, fewer bytes than asked
        mov ah, 3Fh
        mov cx, 20
        snapshot                        ; read at the end
        mov bx, 77
        mov ah, 3Fh
        snapshot                        ; read of a bad handle
        mov ah, 40h
        snapshot                        ; write of a bad handle
        mov ax, 3D00h
        mov dx, name_missing
        snapshot                        ; open of a missing file
        mov bx, 5
        mov ah, 45h
        snapshot                        ; dup
        mov bx, 5
        mov cx, 9
        mov ah, 46h
        snapshot                        ; force dup
        mov bx, 9
        mov ah, 3Eh
        snapshot
        mov bx, 6
        mov ah, 3Eh
        snapshot
        mov bx, 5
        mov ah, 3Eh
        snapshot
        mov ah, 3Eh
        snapshot                        ; close of a closed handle
        mov ah, 5Bh
        xor cx, cx
        mov dx, name_r
        snapshot                        ; create new of an existing file
        mov ax, 6C00h
        mov bx, 2
        xor cx, cx
        mov dx, 11h
        push si
        mov si, name_r
        snapshot                        ; extended open
        pop si
        mov bx, ax
        mov ah, 3Eh
        snapshot
        mov ah, 0Fh
        mov dx, fcb
        snapshot                        ; FCB open
        mov ah, 1Ah
        mov dx, data
        snapshot
        mov ah, 14h
        mov dx, fcb
        snapshot                        ; FCB read, part of a record
        mov ah, 14h
        mov dx, fcb
        snapshot                        ; FCB read at the end
        mov ah, 10h
        mov dx, fcb
        snapshot                        ; FCB close
        mov ah, 0Fh
        mov dx, fcb_missing
        snapshot                        ; FCB open of a missing file
        mov ax, 4B00h
        mov dx, name_missing
        mov bx, exec_block
        snapshot                        ; exec of a missing program
        mov ah, 30h
        snapshot                        ; a call the monitor does not watch
        jmp finish

; take_snapshot: reports the registers and flags as the call left them, then sets SI,
; DI and BP again. Takes the registers of the call, the return address on the stack.
take_snapshot:
        pushf
        mov [snap], ax
        mov [snap + 2], bx
        mov [snap + 4], cx
        mov [snap + 6], dx
        mov [snap + 8], si
        mov [snap + 10], di
        mov [snap + 12], bp
        pop ax
        mov [snap + 16], ax
        mov [snap + 14], sp
        add word [snap + 14], 2         ; as it was before this call
        mov si, snap
        mov cx, 9
.word:
        lodsw
        push cx
        push si
        call report_hex
        pop si
        pop cx
        loop .word
        mov si, [snap + 8]
        mov di, [snap + 10]
        mov bp, [snap + 12]
        mov ax, [snap]
        mov bx, [snap + 2]
        mov cx, [snap + 4]
        mov dx, [snap + 6]
        ret

snap            times 9 dw 0
name_r          db "R.DAT", 0
name_missing    db "MISSING.COM", 0
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
tail            db 0, 0Dh
fcb             db 0, "R       DAT"
                times 25 db 0
fcb_missing     db 0, "MISSING DAT"
                times 25 db 0
data            times 32 db 'r'
